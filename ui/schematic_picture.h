#pragma once

#include <QFrame>
#include <QSvgRenderer>

namespace ledbuck::ui {

// The picture box: a sunken two-pixel border around a client area that
// shows the schematic unscaled from its top-left corner, button face where
// the picture does not reach. Result labels are children of client().
class SchematicPicture : public QFrame {
    Q_OBJECT

public:
    SchematicPicture(const QString& resource, QSize pictureSize, QWidget* parent);

    QWidget* client() const { return client_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    QSvgRenderer renderer_;
    QSize pictureSize_;
    QWidget* client_;
};

} // namespace ledbuck::ui

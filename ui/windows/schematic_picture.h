#pragma once

#include <QFrame>
#include <QPixmap>
#include <QSvgRenderer>

class QAction;
class QMenu;

namespace ledbuck::ui {

// Opens the operating-range window of the last completed design.
inline constexpr QKeyCombination kOperatingRangeKey(Qt::CTRL, Qt::Key_R);
// Opens the losses window of the last completed design.
inline constexpr QKeyCombination kLossesKey(Qt::CTRL, Qt::Key_L);

// The design document's entries, anywhere in the calculator window.
inline constexpr QKeyCombination kOpenDesignKey(Qt::CTRL, Qt::Key_O);
inline constexpr QKeyCombination kSaveDesignKey(Qt::CTRL, Qt::Key_S);
inline constexpr QKeyCombination kSaveDesignAsKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S);
// Prints the report of the last completed design.
inline constexpr QKeyCombination kPrintReportKey(Qt::CTRL, Qt::Key_P);

// The picture box: a sunken two-pixel border around a client area that
// shows the schematic unscaled from its top-left corner, button face where
// the picture does not reach. Result labels are children of client(). Its
// context menu offers Copy results, Copy picture, the operating range and
// the losses, then Open design, Save design, Save design as and the recent
// designs (a submenu the design files fill), Export report and Print; the copy key sequence copies the results while it has the
// focus, kOperatingRangeKey and kLossesKey open theirs anywhere in its window.
class SchematicPicture : public QFrame {
    Q_OBJECT

public:
    SchematicPicture(const QString& resource, QSize pictureSize, QWidget* parent);

    QWidget* client() const { return client_; }
    QAction* copyResultsAction() const { return copyResults_; }
    QAction* copyPictureAction() const { return copyPicture_; }
    QAction* operatingRangeAction() const { return operatingRange_; }
    QAction* lossesAction() const { return losses_; }
    QAction* openDesignAction() const { return openDesign_; }
    QAction* saveDesignAction() const { return saveDesign_; }
    QAction* saveDesignAsAction() const { return saveDesignAs_; }
    QMenu* recentDesignsMenu() const { return recentDesigns_; }
    QAction* exportReportAction() const { return exportReport_; }
    QAction* printReportAction() const { return printReport_; }
    // The schematic with its labels as shown, at the screen's pixel density.
    QPixmap grabWithLabels() const;
    // The drawing's size as a share of its own (1: unscaled); the vector
    // drawing is rendered afresh at it.
    void setScale(double scale);
    double scale() const { return scale_; }
    // Whether enough of the picture box is in its window's client area to be
    // seen; out of view, it is not showing to assistive technology.
    void setInView(bool inView) { inView_ = inView; }
    bool inView() const { return inView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A focus frame shows while the picture box has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Canvas;
    QSvgRenderer renderer_;
    QSize pictureSize_;
    double scale_ = 1;
    bool inView_ = true;
    QWidget* client_;
    QAction* copyResults_;
    QAction* copyPicture_;
    QAction* operatingRange_;
    QAction* losses_;
    QAction* openDesign_;
    QAction* saveDesign_;
    QAction* saveDesignAs_;
    QMenu* recentDesigns_;
    QAction* exportReport_;
    QAction* printReport_;
};

} // namespace ledbuck::ui

#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck::ui {

// The record list: a single-selection list of plain text lines that only
// ever grows at its end or is cleared. Appending and painting cost the same
// at a million lines as at ten, which a model/view list does not: its
// layout walks every row after each insertion.
class RecordList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit RecordList(QWidget* parent = nullptr);

    void appendLine(std::string_view utf8);
    void clear();
    int count() const { return static_cast<int>(starts_.size()); }
    QString line(int row) const;
    QStringList lines() const;

    // First visible line; setting it scrolls as far towards it as the list
    // can, so a line near the end leaves the last page in view.
    int topIndex() const;
    void setTopIndex(int row);

    void setCurrentRow(int row);
    int rowHeight() const;
    int visibleRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateScrollRange();
    int rowAt(int y) const;

    // All lines back to back as UTF-8, and where each starts: a few dozen
    // bytes a record line.
    std::string text_;
    std::vector<std::size_t> starts_;
    int current_ = -1;
};

} // namespace ledbuck::ui

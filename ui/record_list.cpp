/*
 * Shows an append-only list of text lines and lets the user select one by mouse or keyboard. The
 * text lies in one buffer with an index of line starts, and the scroll bar counts whole rows, its
 * value being the first visible row, so painting decodes just the lines in view. Mouse and keys
 * both go through setCurrentRow, which clamps, scrolls and repaints. Whatever changes the line
 * count, the height or the font must be followed by updateScrollRange.
 */
#include "record_list.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace ledbuck::ui {

namespace {
constexpr int kTextMargin = 2; // pixels left of each line's text
} // namespace

RecordList::RecordList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollRange();
}

void RecordList::appendLine(std::string_view utf8)
{
    // Taken before the text grows, so it is the new line's offset: "ab" then "cde" give starts 0
    // and 2.
    starts_.push_back(text_.size());
    text_.append(utf8);
    updateScrollRange();
    // Only a line that lands inside the visible page needs painting.
    if (count() - 1 - topIndex() < visibleRows() + 1)
        viewport()->update();
}

void RecordList::clear()
{
    text_.clear();
    // Clearing alone would keep the capacity a long list had reached.
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
    current_ = -1;
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// row must lie in 0 to count() - 1. A line ends where the next one starts, the last at the end of
// the text.
QString RecordList::line(int row) const
{
    const auto i = static_cast<std::size_t>(row);
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return QString::fromUtf8(text_.data() + starts_[i], static_cast<qsizetype>(end - starts_[i]));
}

QStringList RecordList::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int row = 0; row < count(); ++row)
        out.append(line(row));
    return out;
}

int RecordList::topIndex() const { return verticalScrollBar()->value(); }

void RecordList::setTopIndex(int row) { verticalScrollBar()->setValue(row); }

void RecordList::setCurrentRow(int row)
{
    if (count() == 0)
        return;
    // Callers may pass rows beyond either end, as the key handler does. The empty list has
    // returned by now, since clamp needs a lower bound no greater than the upper.
    row = std::clamp(row, 0, count() - 1);
    current_ = row;
    if (row < topIndex())
        setTopIndex(row);
    else if (row >= topIndex() + visibleRows())
        setTopIndex(row - visibleRows() + 1);
    viewport()->update();
    // The line's text is made for the event only while an assistive technology is listening.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, line(row));
        QAccessible::updateAccessibility(&event);
    }
}

int RecordList::rowHeight() const { return fontMetrics().height(); }

// Whole rows only, and at least one, so that paging still moves in a very low viewport: 100 pixels
// at 16 a row give 6.
int RecordList::visibleRows() const { return std::max(1, viewport()->height() / std::max(1, rowHeight())); }

void RecordList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    // The last page ends at the last line: 100 lines with 6 visible give a maximum of 94. setRange
    // also pulls a value beyond the new maximum back to it.
    bar->setRange(0, std::max(0, count() - visibleRows()));
    bar->setPageStep(visibleRows());
    bar->setSingleStep(1);
}

int RecordList::rowAt(int y) const
{
    const int row = topIndex() + y / std::max(1, rowHeight());
    return row < count() ? row : -1;
}

void RecordList::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int h = rowHeight();
    const int first = topIndex();
    // One row more than the whole ones, for a line cut off at the bottom edge. An empty list gives
    // -1 and paints nothing.
    const int last = std::min(count() - 1, first + visibleRows());
    const int width = viewport()->width();
    const QPalette& pal = palette();
    for (int row = first; row <= last; ++row) {
        const QRect r(0, (row - first) * h, width, h);
        const bool selected = row == current_;
        if (selected)
            p.fillRect(r, pal.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(r.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   line(row));
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r;
            focus.backgroundColor = pal.color(QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
}

void RecordList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void RecordList::mousePressEvent(QMouseEvent* event)
{
    // A press below the last line gives -1 and leaves the selection alone.
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        setCurrentRow(row);
    QAbstractScrollArea::mousePressEvent(event);
}

void RecordList::keyPressEvent(QKeyEvent* event)
{
    if (count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // With no current row, Up and Down select the top visible line itself, while the page keys
    // count from it.
    const int from = current_ < 0 ? topIndex() : current_;
    switch (event->key()) {
    case Qt::Key_Up: setCurrentRow(current_ < 0 ? from : from - 1); break;
    case Qt::Key_Down: setCurrentRow(current_ < 0 ? from : from + 1); break;
    case Qt::Key_PageUp: setCurrentRow(from - visibleRows()); break;
    case Qt::Key_PageDown: setCurrentRow(from + visibleRows()); break;
    case Qt::Key_Home: setCurrentRow(0); break;
    case Qt::Key_End: setCurrentRow(count() - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void RecordList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The row height follows the font, and the number of visible rows with it.
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
}

} // namespace ledbuck::ui

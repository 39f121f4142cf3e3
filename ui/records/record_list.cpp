/*
 * Shows the lines of a RecordListModel in a scroll area that does its own painting, selection,
 * keyboard and mouse handling. Row numbers tie the parts together: the scroll bar's value is the
 * first visible row, and the selection, the current line, the anchor and the accessible items are
 * all kept by row. Mouse and key handlers go through selectOnly, extendTo, moveCurrent and
 * setRowSelected, which repaint, and report to assistive technology. Appends end in linesAppended,
 * while clearing and restoring go through replaceContents, which resets whatever refers to a row.
 * Lines taken by clearUndoably are kept only while the list is empty.
 */
#include "records/record_list.h"

#include "platform/user_modal_filter.h"
#include "records/record_list_accessible.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ledbuck::ui {

namespace {

constexpr int kTextMargin = 2;      // pixels either side of each line's text
constexpr int kFocusFrameWidth = 1; // pixels; the current line's frame

// The list owns the action and also carries it in its actions(), which the context menu shows in
// the order added. A standard key brings all the bindings the platform has for it, and these work
// only while the list itself has the focus; UnknownKey leaves the action without a shortcut.
QAction* MakeAction(RecordList* list, const QString& text, QKeySequence::StandardKey keys)
{
    auto* action = new QAction(text, list);
    if (keys != QKeySequence::UnknownKey) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    list->addAction(action);
    return action;
}

void ShowSaveFailure(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, RecordList::tr("保存记录"), text, QMessageBox::Ok, parent);
    // Modal to the user, not to Qt, so that closing the window underneath
    // still ends the program (see UserModalFilter).
    ExecUserModal(box);
}

} // namespace

RecordList::RecordList(QWidget* parent)
    : QAbstractScrollArea(parent), saveDialog_(AskRecordFileTarget), errorPresenter_(ShowSaveFailure)
{
    InstallRecordListAccessibility();
    // Made before anything that asks count(), which goes straight through model_.
    model_ = new RecordListModel(this);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    copy_ = MakeAction(this, tr("复制"), QKeySequence::Copy);
    copyRecords_ = MakeAction(this, tr("复制整条记录"), QKeySequence::UnknownKey);
    selectAll_ = MakeAction(this, tr("全选"), QKeySequence::SelectAll);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    save_ = MakeAction(this, tr("保存记录…"), QKeySequence::UnknownKey);
    save_->setShortcut(kSaveRecordsKey);
    save_->setShortcutContext(Qt::WidgetShortcut);
    restore_ = MakeAction(this, tr("恢复清除的记录"), QKeySequence::Undo);
    // Right after Clear records the focus is on that button.
    restore_->setShortcutContext(Qt::WindowShortcut);
    connect(copy_, &QAction::triggered, this, &RecordList::copySelection);
    connect(copyRecords_, &QAction::triggered, this, &RecordList::copySelectedRecords);
    connect(selectAll_, &QAction::triggered, this, &RecordList::selectAll);
    connect(save_, &QAction::triggered, this, &RecordList::saveRecords);
    connect(restore_, &QAction::triggered, this, &RecordList::restoreCleared);

    // Both come last: the range needs the model, and updateActions() uses all five actions without
    // checking them.
    updateScrollRange();
    updateActions();
}

// The accessible items are held by Qt's accessibility registry, not as children of this widget, so
// they have to be removed here by their ids.
RecordList::~RecordList() { forgetAccessibleRows(); }

// The count before the append is the first new row. The cleared lines are given up first, because
// restoring them later would replace the whole list, this record included.
void RecordList::appendRecord(const RecordValue& record)
{
    const int first = count();
    forgetCleared();
    model_->appendRecord(record);
    linesAppended(first);
}

void RecordList::appendLine(std::string_view utf8)
{
    // The length is passed on because a string_view need not end in a zero byte.
    appendText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void RecordList::appendText(const QString& line)
{
    const int first = count();
    forgetCleared();
    model_->appendText(line);
    linesAppended(first);
}

void RecordList::linesAppended(int first)
{
    // Appending lengthens the range but leaves the scroll position alone, so the view does not
    // follow new lines. With 10 whole rows visible from row 0, new row 10 may show in part at the
    // bottom and is painted, while row 11 is not.
    updateScrollRange();
    // Only lines that land inside the visible page need painting.
    if (first - topIndex() < visibleRows() + 1)
        viewport()->update();
    // The actions depend on whether there are lines, not on how many, so only the first lines of
    // an empty list can change them.
    if (first == 0)
        updateActions();
    if (QAccessible::isActive())
        for (int row = first; row < count(); ++row) {
            QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::RowsInserted);
            event.setFirstRow(row);
            event.setLastRow(row);
            QAccessible::updateAccessibility(&event);
        }
}

// Clears for good: lines kept by an earlier clearUndoably() go as well.
void RecordList::clear()
{
    forgetCleared();
    replaceContents({});
}

void RecordList::clearUndoably()
{
    if (count() == 0)
        return; // an earlier clearing stays to be restored
    // The old lines are put into cleared_ only after replaceContents(), whose own updateActions()
    // still sees nothing to restore. The second call below then enables Restore and sets the hint.
    RecordListModel::Contents taken = model_->take();
    replaceContents({});
    cleared_ = std::move(taken);
    updateActions();
}

void RecordList::restoreCleared()
{
    if (!canRestoreCleared())
        return;
    RecordListModel::Contents back = std::move(cleared_);
    // Emptied explicitly, as a moved-from value is not promised to be empty and
    // canRestoreCleared() reads its row count. It must happen before replaceContents(), which
    // updates the Restore action.
    cleared_ = {};
    replaceContents(std::move(back));
    // The scroll bar limits the value: with 100 lines and 10 visible, asking for 99 gives 90, the
    // last full page. Selection and current line do not come back.
    setTopIndex(count() - 1); // the newest record in view
}

// Called before each append, so it returns at once when nothing is kept. Otherwise the hint is on
// the screen and has to be painted away.
void RecordList::forgetCleared()
{
    if (!canRestoreCleared())
        return;
    cleared_ = {};
    viewport()->update();
    updateActions();
}

// Old row numbers mean nothing in the new contents, so the selection, current line, anchor, drag
// and accessible items are all dropped. The items go before the ModelReset event, so that a client
// asking again in answer to it gets new ones.
void RecordList::replaceContents(RecordListModel::Contents contents)
{
    model_->reset(std::move(contents));
    selection_.clear();
    current_ = -1;
    anchor_ = -1;
    dragging_ = false;
    forgetAccessibleRows();
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    updateActions();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

// The key's name is read from the action itself, so that the hint names the shortcut in force,
// written as the platform writes it.
QString RecordList::restoreHint() const
{
    return canRestoreCleared()
               ? tr("记录已清除。按 %1 恢复。").arg(restore_->shortcut().toString(QKeySequence::NativeText))
               : QString();
}

QStringList RecordList::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int row = 0; row < count(); ++row)
        out.append(line(row));
    return out;
}

// The scroll bar counts in lines, not pixels, so its value serves as the index and no second field
// has to be kept in step.
int RecordList::topIndex() const { return verticalScrollBar()->value(); }

void RecordList::setTopIndex(int row) { verticalScrollBar()->setValue(row); }

void RecordList::setCurrentRow(int row)
{
    if (count() == 0)
        return;
    selectOnly(std::clamp(row, 0, count() - 1));
}

// Rows out of range are moved to the nearest end. Neither the current line nor the anchor moves,
// and assistive technology is told of the last row only.
void RecordList::setRowsSelected(int first, int last, bool selected)
{
    if (count() == 0)
        return;
    first = std::clamp(first, 0, count() - 1);
    last = std::clamp(last, 0, count() - 1);
    selection_.set(first, last, selected);
    selectionChanged(last);
}

void RecordList::selectAll()
{
    if (count() == 0)
        return;
    selection_.set(0, count() - 1, true);
    selectionChanged(-1);
}

void RecordList::clearSelection()
{
    selection_.clear();
    selectionChanged(-1);
}

// Makes row the focused line and keeps it in view.
void RecordList::moveCurrent(int row)
{
    current_ = row;
    // Scrolls no further than needed: with 10 visible rows, moving down to row 25 sets the top to
    // 16, so that rows 16 to 25 show.
    if (row < topIndex())
        setTopIndex(row);
    else if (row >= topIndex() + visibleRows())
        setTopIndex(row - visibleRows() + 1);
    viewport()->update();
    // Without the keyboard focus nothing is announced here; focusInEvent() names the current line
    // once the focus arrives.
    if (hasFocus())
        notifyAccessibility(QAccessible::Focus, row);
}

// Selects or deselects one row, the others staying; it becomes the anchor.
void RecordList::setRowSelected(int row, bool selected)
{
    selection_.set(row, row, selected);
    anchor_ = row;
    selectionChanged(row);
}

// The row becomes the anchor too, so that a later Shift click or drag extends from here.
void RecordList::selectOnly(int row)
{
    selection_.clear();
    selection_.set(row, row, true);
    anchor_ = row;
    moveCurrent(row);
    selectionChanged(row);
}

// The selection from the anchor to row, replacing the rest unless
// keepOthers; row becomes current.
void RecordList::extendTo(int row, bool keepOthers)
{
    // With no usable anchor the current line serves, or else the row itself. The anchor then stays
    // where it is through further extensions: from anchor 5, going to 8 selects 5 to 8, and then
    // going to 6 leaves 5 to 6.
    if (anchor_ < 0 || anchor_ >= count())
        anchor_ = current_ >= 0 ? current_ : row;
    if (!keepOthers)
        selection_.clear();
    selection_.set(anchor_, row, true);
    moveCurrent(row);
    selectionChanged(row);
}

// After any change of the selection; row is the line the user acted on, or
// -1 for a change to the whole list.
void RecordList::selectionChanged(int row)
{
    viewport()->update();
    updateActions();
    // The event follows the row's state after the change, so the selection must be altered before
    // this is called.
    if (row >= 0)
        notifyAccessibility(isSelected(row) ? QAccessible::SelectionAdd : QAccessible::SelectionRemove, row);
    else
        notifyAccessibility(QAccessible::SelectionWithin, -1);
}

// Must run after each change of the selection, of cleared_, or between an empty and a filled list.
// A disabled action's shortcut does nothing either.
void RecordList::updateActions()
{
    copy_->setEnabled(!selection_.empty());
    copyRecords_->setEnabled(!selection_.empty());
    selectAll_->setEnabled(count() > 0);
    save_->setEnabled(count() > 0);
    restore_->setEnabled(canRestoreCleared());
    // What the empty list shows, also to assistive technology.
    if (const QString hint = restoreHint(); accessibleDescription() != hint)
        setAccessibleDescription(hint);
}

void RecordList::notifyAccessibility(QAccessible::Event type, int row) const
{
    if (!QAccessible::isActive())
        return;
    // The event takes a non-const object, hence the cast. Without a child set, the event speaks of
    // the list as a whole.
    QAccessibleEvent event(const_cast<RecordList*>(this), type);
    if (row >= 0)
        event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// Registering hands the item over to Qt, so just its id is kept and the item is looked up by it. A
// row is a lasting key because lines are added at the end only; replaceContents() empties the map
// when that no longer holds.
QAccessibleInterface* RecordList::accessibleRow(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    if (const auto it = accessibleRows_.find(row); it != accessibleRows_.end())
        return QAccessible::accessibleInterface(it->second);
    auto* item = new RecordRowAccessible(const_cast<RecordList*>(this), row);
    accessibleRows_.emplace(row, QAccessible::registerAccessibleInterface(item));
    return item;
}

void RecordList::forgetAccessibleRows()
{
    for (const auto& [row, id] : accessibleRows_)
        QAccessible::deleteAccessibleInterface(id);
    accessibleRows_.clear();
}

// The result never lies above stopAt: for a record starting at row 4, row 6 gives 4 with stopAt 0,
// but 5 with stopAt 5.
int RecordList::recordStart(int row, int stopAt) const
{
    return row > stopAt ? std::max(stopAt, model_->recordStartAtOrAbove(row)) : row;
}

int RecordList::recordEnd(int row) const { return model_->nextRecordStart(row); }

QString RecordList::selectedText() const
{
    QString out;
    // Ranges are half-open: end is one past the last selected row.
    for (const auto& [first, end] : selection_.ranges())
        for (int row = first; row < end; ++row)
            out += line(row) + QLatin1Char('\n');
    return out;
}

QString RecordList::selectedRecordsText() const
{
    QString out;
    // Keeps a record from being written twice. Take records at rows 0 to 3 and 4 to 7, with row 1
    // and rows 3 to 5 selected: the first range writes 0 to 3 and sets done to 4, the second
    // starts at 4 instead of 3 and writes up to 7. A range that ends by done is skipped. This
    // relies on the ranges coming in ascending order.
    int done = 0; // lines before this one are written or left out
    for (const auto& [first, end] : selection_.ranges()) {
        if (end <= done)
            continue;
        // The search upwards stops at what is written already, so each line
        // is looked at no more than twice however the rows are selected.
        const int from = recordStart(std::max(first, done), done);
        // Asks with the last selected row, end - 1; end itself may already be the start of the
        // next record, which would then be copied too.
        const int to = recordEnd(end - 1);
        for (int row = from; row < to; ++row)
            out += line(row) + QLatin1Char('\n');
        done = to;
    }
    return out;
}

void RecordList::copySelection() const
{
    // With nothing selected the clipboard keeps what it has instead of being emptied.
    if (!selection_.empty())
        QApplication::clipboard()->setText(selectedText());
}

void RecordList::copySelectedRecords() const
{
    if (!selection_.empty())
        QApplication::clipboard()->setText(selectedRecordsText());
}

void RecordList::saveRecords()
{
    if (count() == 0)
        return;
    const std::optional<RecordFileTarget> target = saveDialog_(this);
    if (!target)
        return;
    // Kept apart from the reason, so that a save reported as cancelled brings up no failure
    // message.
    bool cancelled = false;
    const QString reason = SaveRecordFile(target->path, *this, target->type, saveProgressDelay_, this, &cancelled);
    if (!cancelled && !reason.isEmpty())
        errorPresenter_(this, tr("无法保存记录到“%1”：\n%2").arg(QDir::toNativeSeparators(target->path), reason));
}

int RecordList::rowHeight() const { return fontMetrics().height(); }

// Counts whole rows only: 205 pixels at 20 a row give 10, and the part of an eleventh is allowed
// for by the callers that paint. At least 1, so that paging always moves.
int RecordList::visibleRows() const { return std::max(1, viewport()->height() / std::max(1, rowHeight())); }

QRect RecordList::visualRect(int row) const
{
    // An offset equal to visibleRows() is let through for the row cut off at the bottom. The
    // intersection trims it, or leaves it empty where the height is an exact number of rows.
    const int offset = row - topIndex();
    if (row < 0 || row >= count() || offset < 0 || offset > visibleRows())
        return {};
    return QRect(0, offset * rowHeight(), viewport()->width(), rowHeight()).intersected(viewport()->rect());
}

// Has to follow any change of the line count, the height or the font. 100 lines with 10 visible
// give a range of 0 to 90, so the last page is full; fewer lines than a page give 0 to 0, and the
// bar hides.
void RecordList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, count() - visibleRows()));
    bar->setPageStep(visibleRows());
    bar->setSingleStep(1);
}

int RecordList::rowAt(int y) const
{
    // Tested before dividing, as integer division rounds towards zero and -5 / 20 would report the
    // top line.
    if (y < 0)
        return -1;
    const int row = topIndex() + y / std::max(1, rowHeight());
    return row < count() ? row : -1;
}

void RecordList::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int h = rowHeight();
    const int first = topIndex();
    // Includes the row partly visible at the bottom. For an empty list this is -1 and the loop
    // does not run.
    const int last = std::min(count() - 1, first + visibleRows());
    const int width = viewport()->width();
    const QPalette& pal = palette();
    // The selection is drawn in the inactive colours while the focus is elsewhere, so both focus
    // events must repaint.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    if (count() == 0 && canRestoreCleared()) {
        // Halfway from the text's colour to the ground's: not a line.
        const QColor text = pal.color(QPalette::Text), base = pal.color(QPalette::Base);
        p.setPen(QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                        (text.blue() + base.blue()) / 2));
        p.drawText(viewport()->rect().adjusted(kTextMargin, 0, -kTextMargin, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, restoreHint());
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    for (int row = first; row <= last; ++row) {
        const QRect r(0, (row - first) * h, width, h);
        const bool selected = isSelected(row);
        if (selected)
            p.fillRect(r, pal.brush(group, QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // A line wider than the room (the dated line, once the scroll bar
        // takes its width) is narrowed to fit rather than cut off.
        const QString text = line(row);
        const QRect room = r.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const int advance = metrics.horizontalAdvance(text);
        // Text 240 pixels wide in a room of 200 is scaled to 200/240 across, its height unchanged.
        // Moving the origin to the room's left edge first keeps that edge in place under the
        // scaling.
        if (advance > room.width() && room.width() > 0) {
            p.save();
            p.translate(room.left(), 0);
            p.scale(static_cast<double>(room.width()) / advance, 1);
            p.drawText(QRect(0, r.top(), advance, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       text);
            p.restore();
        } else {
            p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        if (row == current_ && hasFocus()) {
            // The style's focus frame shows only after Tab and may be
            // faint: the current line gets a frame of its own, in the
            // selection's colour (its text's colour on a selected line).
            p.save();
            QPen pen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Highlight));
            pen.setWidth(kFocusFrameWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // A pen is centred on the outline it draws, so half its width is taken off each side.
            // The frame then stays within its own row, where the next row's fill cannot cover part
            // of it.
            p.drawRect(QRectF(r).adjusted(kFocusFrameWidth / 2.0, kFocusFrameWidth / 2.0, -kFocusFrameWidth / 2.0,
                                          -kFocusFrameWidth / 2.0));
            p.restore();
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
    const int row = rowAt(event->position().toPoint().y());
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Any press ends an earlier drag; only a plain left click on a line starts one.
    dragging_ = false;
    if (event->button() == Qt::RightButton) {
        // The menu acts on what was clicked: a line outside the selection
        // becomes the selection.
        if (row >= 0 && !isSelected(row))
            selectOnly(row);
    } else if (event->button() == Qt::LeftButton) {
        // A click below the last line deselects all, but not with Shift or Ctrl held, when the
        // user is building a selection.
        if (row < 0) {
            if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)))
                clearSelection();
        } else if (mods & Qt::ShiftModifier) {
            extendTo(row, mods & Qt::ControlModifier);
        } else if (mods & Qt::ControlModifier) {
            // Ctrl toggles this line and leaves the others; setRowSelected() also makes it the
            // anchor for a following Shift click.
            moveCurrent(row);
            setRowSelected(row, !isSelected(row));
        } else {
            selectOnly(row);
            dragging_ = true;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void RecordList::mouseMoveEvent(QMouseEvent* event)
{
    // The button is tested as well because releasing it does not reset dragging_.
    if (dragging_ && (event->buttons() & Qt::LeftButton) && count() > 0) {
        // Above the list the selection grows a line up; below it, to the last.
        const int y = event->position().toPoint().y();
        // rowAt() gives -1 both above and below the lines; the sign of y tells which. Taking the
        // row above the top makes moveCurrent() scroll, so each further move event up there goes
        // one line on.
        int row = rowAt(y);
        if (y < 0)
            row = std::max(0, topIndex() - 1);
        else if (row < 0)
            row = count() - 1;
        if (row != current_)
            extendTo(row, false);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void RecordList::keyPressEvent(QKeyEvent* event)
{
    if (count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Without a current line, movement counts from the top visible line. The step of 0 concerns Up
    // and Down; the page keys still go a page from there.
    const int from = current_ < 0 ? topIndex() : current_;
    const int step = current_ < 0 ? 0 : 1; // the first key press lands on the top line
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up: target = from - step; break;
    case Qt::Key_Down: target = from + step; break;
    case Qt::Key_PageUp: target = from - visibleRows(); break;
    case Qt::Key_PageDown: target = from + visibleRows(); break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count() - 1; break;
    case Qt::Key_Space:
        // Space adds the current line to the selection and Ctrl+Space toggles it. The key is taken
        // even with no current line.
        if (current_ >= 0) {
            const bool toggle = event->modifiers() & Qt::ControlModifier;
            setRowSelected(current_, toggle ? !isSelected(current_) : true);
        }
        event->accept();
        return;
    // Returns before the clamp below, which would turn the unset target of -1 into row 0 and move
    // the selection on an unrelated key.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    target = std::clamp(target, 0, count() - 1);
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Shift extends from the anchor, dropping other selected rows unless Ctrl is held too.
    if (mods & Qt::ShiftModifier)
        extendTo(target, mods & Qt::ControlModifier);
    else if (mods & Qt::ControlModifier)
        moveCurrent(target); // the selection stays; Ctrl+Space toggles
    else
        selectOnly(target);
    event->accept();
}

void RecordList::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint at = event->globalPos();
    // Opened from the keyboard, the menu has no useful mouse position, so it goes under the
    // current line, or to the viewport's corner when that line is out of view or there is none.
    if (event->reason() != QContextMenuEvent::Mouse) {
        const QRect r = visualRect(current_);
        at = viewport()->mapToGlobal(r.isEmpty() ? QPoint(0, 0) : r.bottomLeft());
    }
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(at);
}

void RecordList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // moveCurrent() stays silent without the focus, so the line may have changed unannounced.
    if (current_ >= 0)
        notifyAccessibility(QAccessible::Focus, current_);
}

void RecordList::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void RecordList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the row height, and with it how many rows fit on a page.
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
}

} // namespace ledbuck::ui

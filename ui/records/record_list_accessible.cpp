/*
 * Presents a RecordList and its lines to assistive technology through Qt's accessibility
 * interfaces. The installed factory makes the list's interface, which hands out row interfaces got
 * from the list and answers the table calls as a table of one column. Selection is read from and
 * written to the list, so no copy of it is kept here. A row interface holds a guarded pointer and
 * a row number, and checks both before it reads the model, because it can outlive the list or its
 * line.
 */
#include "records/record_list_accessible.h"

#include "records/record_list.h"

#include <QWindow>

namespace ledbuck::ui {

namespace {

QAccessibleInterface* RecordListFactory(const QString& className, QObject* object)
{
    // Qt asks again with the name of each base class in turn, so a class derived from RecordList
    // is matched when its turn comes; nullptr leaves the object to other factories.
    if (className == QLatin1String(RecordList::staticMetaObject.className()))
        if (auto* list = qobject_cast<RecordList*>(object))
            return new RecordListAccessible(list);
    return nullptr;
}

} // namespace

void InstallRecordListAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&RecordListFactory);
        return true;
    }();
    (void)installed;
}

RecordListAccessible::RecordListAccessible(RecordList* list) : QAccessibleWidget(list, QAccessible::List) {}

RecordList* RecordListAccessible::list() const { return static_cast<RecordList*>(widget()); }

int RecordListAccessible::childCount() const { return list()->count(); }

QAccessibleInterface* RecordListAccessible::child(int index) const { return list()->accessibleRow(index); }

int RecordListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The cast gives null for a null child or one of another class. A row of another list, or one
    // past the end, yields -1 as well.
    const auto* row = dynamic_cast<const RecordRowAccessible*>(child);
    return row && row->list() == list() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface* RecordListAccessible::childAt(int x, int y) const
{
    const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
    // x and y are screen coordinates; a point outside the viewport, such as over a scroll bar, has
    // no line.
    if (!list()->viewport()->rect().contains(local))
        return nullptr;
    return list()->accessibleRow(list()->rowAt(local.y()));
}

QAccessibleInterface* RecordListAccessible::focusChild() const
{
    if (list()->hasFocus() && list()->currentRow() >= 0)
        return list()->accessibleRow(list()->currentRow());
    return QAccessibleWidget::focusChild();
}

QAccessible::State RecordListAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
}

void* RecordListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is a second base at its own address, so the cast must come before the
    // pointer turns into void*.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* RecordListAccessible::cellAt(int row, int column) const
{
    return column == 0 ? list()->accessibleRow(row) : nullptr;
}

int RecordListAccessible::selectedCellCount() const { return selectedRowCount(); }

QList<QAccessibleInterface*> RecordListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // Ranges are half-open: {2, 5} gives rows 2, 3 and 4.
    for (const auto& [first, end] : list()->selection().ranges())
        for (int row = first; row < end; ++row)
            cells.append(list()->accessibleRow(row));
    return cells;
}

int RecordListAccessible::selectedColumnCount() const
{
    // The one column counts as selected when every line is. Without the first test an empty list
    // would match 0 with 0 and report a selected column.
    return list()->count() > 0 && selectedRowCount() == list()->count() ? 1 : 0;
}

int RecordListAccessible::selectedRowCount() const { return list()->selection().count(); }

int RecordListAccessible::rowCount() const { return list()->count(); }

QList<int> RecordListAccessible::selectedColumns() const
{
    return selectedColumnCount() ? QList<int>{0} : QList<int>{};
}

QList<int> RecordListAccessible::selectedRows() const
{
    QList<int> rows;
    for (const auto& [first, end] : list()->selection().ranges())
        for (int row = first; row < end; ++row)
            rows.append(row);
    return rows;
}

bool RecordListAccessible::isColumnSelected(int column) const { return column == 0 && selectedColumnCount() == 1; }

bool RecordListAccessible::isRowSelected(int row) const { return list()->isSelected(row); }

bool RecordListAccessible::setRowSelected(int row, bool selected)
{
    if (row < 0 || row >= list()->count())
        return false;
    list()->setRowsSelected(row, row, selected);
    return true;
}

bool RecordListAccessible::selectRow(int row) { return setRowSelected(row, true); }

bool RecordListAccessible::selectColumn(int column)
{
    if (column != 0)
        return false;
    list()->selectAll();
    return true;
}

bool RecordListAccessible::unselectRow(int row) { return setRowSelected(row, false); }

bool RecordListAccessible::unselectColumn(int column)
{
    if (column != 0)
        return false;
    list()->clearSelection();
    return true;
}

// The pointer turns null when the list is destroyed, and the count drops when the model is
// emptied. The row number is not tied to a line: after new contents it names whatever line is
// there then.
bool RecordRowAccessible::isValid() const { return list_ && row_ < list_->count(); }

QWindow* RecordRowAccessible::window() const
{
    // windowHandle() is null until the top-level widget has a native window.
    return list_ ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* RecordRowAccessible::parent() const
{
    return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QString RecordRowAccessible::text(QAccessible::Text type) const
{
    return type == QAccessible::Name && isValid() ? list_->line(row_) : QString();
}

QAccessible::Role RecordRowAccessible::role() const
{
    return isValid() && list_->model()->isSeparator(row_) ? QAccessible::Separator : QAccessible::ListItem;
}

QRect RecordRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect r = list_->visualRect(row_);
    if (r.isEmpty())
        return {};
    // visualRect() is in viewport coordinates, while accessibility clients expect the screen's.
    return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State RecordRowAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // A separator is no item to go to, though the list's own keys pass it
    // like any line, and a selection takes it in (Copy copies it).
    const bool item = !list_->model()->isSeparator(row_);
    s.selectable = true;
    s.focusable = item;
    s.selected = list_->isSelected(row_);
    // Being current is not enough: as in focusChild(), the list must have the keyboard focus too.
    s.focused = item && list_->hasFocus() && list_->currentRow() == row_;
    if (!list_->isVisible() || list_->visualRect(row_).isEmpty()) {
        s.invisible = true;
        s.offscreen = true;
    }
    return s;
}

void* RecordRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool RecordRowAccessible::isSelected() const { return isValid() && list_->isSelected(row_); }

} // namespace ledbuck::ui

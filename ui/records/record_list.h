#pragma once

#include "record_store.h"
#include "records/record_file.h"
#include "records/record_list_model.h"
#include "records/row_selection.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

class QAction;

namespace ledbuck::ui {

// Saves the records anywhere in a calculator window (Ctrl+S saves its
// design).
inline constexpr QKeyCombination kSaveRecordsKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_R);

// The record list: the lines of records kept as values, and free text
// lines, that only ever grow at the end or are all cleared (its
// RecordListModel), with extended selection (click, Shift and Ctrl with the mouse
// or the arrow keys, Ctrl+A), Copy, Copy whole records and Save records.
// Appending and painting cost the same at a million lines as at ten, which a
// model/view list does not: its layout walks every row after insertions.
// To assistive technology it is a list with one list item per line, made
// when first asked for; a record's blank last line is a separator.
class RecordList : public QAbstractScrollArea {
    Q_OBJECT

public:
    using SaveDialog = std::function<std::optional<RecordFileTarget>(QWidget* parent)>;
    using ErrorPresenter = std::function<void(QWidget* parent, const QString& text)>;

    explicit RecordList(QWidget* parent = nullptr);
    ~RecordList() override;

    // Appends a record's lines; record.product is a row of ProductWindows().
    void appendRecord(const RecordValue& record);
    // Appends a line of free text (UTF-8), which belongs to no record.
    void appendLine(std::string_view utf8);
    void appendText(const QString& line);
    void clear();
    // Clears as the user asks it: what the list held is kept until the next
    // line arrives, and restoreCleared() (Ctrl+Z, or the context menu's
    // entry, both named in the empty list) puts it back as it was.
    void clearUndoably();
    bool canRestoreCleared() const { return cleared_.rows > 0; }
    void restoreCleared();
    int count() const { return model_->count(); }
    QString line(int row) const { return model_->line(row); }
    QStringList lines() const;
    // The lines and records behind the list.
    const RecordListModel* model() const { return model_; }

    // First visible line; setting it scrolls as far towards it as the list
    // can, so a line near the end leaves the last page in view.
    int topIndex() const;
    void setTopIndex(int row);

    // The line that has the keyboard focus, -1 before any.
    int currentRow() const { return current_; }
    // As a plain click: that line becomes current and the only one selected.
    void setCurrentRow(int row);
    const RowSelection& selection() const { return selection_; }
    bool isSelected(int row) const { return selection_.contains(row); }
    void setRowsSelected(int first, int last, bool selected);
    void selectAll();
    void clearSelection();

    // What Copy and Copy whole records put on the clipboard: the selected
    // lines, or every line of each record that a selected line belongs to,
    // in list order, each ending with a newline.
    QString selectedText() const;
    QString selectedRecordsText() const;
    void copySelection() const;
    void copySelectedRecords() const;
    // Asks where, then writes the lines; a failure is shown, the list kept.
    void saveRecords();

    // The context menu's entries, also reachable by their shortcuts.
    QAction* copyAction() const { return copy_; }
    QAction* copyRecordsAction() const { return copyRecords_; }
    QAction* selectAllAction() const { return selectAll_; }
    QAction* saveAction() const { return save_; }
    QAction* restoreAction() const { return restore_; }

    // Stand-ins for tests: the save dialog and the failure message box.
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    void setErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }
    // Stand-in for tests: how long a save goes before its progress shows.
    void setSaveProgressDelay(std::chrono::milliseconds delay) { saveProgressDelay_ = delay; }

    int rowHeight() const;
    int visibleRows() const;
    // A line's place in the viewport; empty while it is out of view.
    QRect visualRect(int row) const;
    int rowAt(int y) const; // -1 below the last line

    // The accessible list item of a line, made on first use and kept until
    // the list is cleared.
    QAccessibleInterface* accessibleRow(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts contents in the list's place, selection and focus reset.
    void replaceContents(RecordListModel::Contents contents);
    // After lines were appended from first on.
    void linesAppended(int first);
    void forgetCleared();
    // What the empty list says while the cleared lines can be restored.
    QString restoreHint() const;
    void updateScrollRange();
    void moveCurrent(int row);
    void setRowSelected(int row, bool selected);
    void selectOnly(int row);
    void extendTo(int row, bool keepOthers);
    void selectionChanged(int row);
    void updateActions();
    void notifyAccessibility(QAccessible::Event type, int row) const;
    void forgetAccessibleRows();
    // The record that holds row runs from its dated first line (searched
    // for no further up than stopAt) to the line before the next record's.
    int recordStart(int row, int stopAt) const;
    int recordEnd(int row) const; // one past its last line

    RecordListModel* model_ = nullptr;
    // What clearUndoably() took, while it may be restored.
    RecordListModel::Contents cleared_;
    RowSelection selection_;
    int current_ = -1;
    int anchor_ = -1; // where Shift extends the selection from
    bool dragging_ = false;

    QAction* copy_ = nullptr;
    QAction* copyRecords_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* save_ = nullptr;
    QAction* restore_ = nullptr;
    SaveDialog saveDialog_;
    ErrorPresenter errorPresenter_;
    std::chrono::milliseconds saveProgressDelay_ = kSaveProgressDelay;

    // Line to the id of its accessible item, for the lines asked for.
    mutable std::unordered_map<int, QAccessible::Id> accessibleRows_;
};

} // namespace ledbuck::ui

#pragma once

#include "record_export.h"
#include "records/record_file.h"
#include "records/row_selection.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAction;

namespace ledbuck::ui {

// Saves the records anywhere in a calculator window (Ctrl+S saves its
// design).
inline constexpr QKeyCombination kSaveRecordsKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_R);

// The record list: plain text lines that only ever grow at the end or are
// all cleared, with extended selection (click, Shift and Ctrl with the mouse
// or the arrow keys, Ctrl+A), Copy, Copy whole records and Save records.
// Appending and painting cost the same at a million lines as at ten, which a
// model/view list does not: its layout walks every row after insertions.
// To assistive technology it is a list with one list item per line, made
// when first asked for.
class RecordList : public QAbstractScrollArea {
    Q_OBJECT

public:
    using SaveDialog = std::function<std::optional<RecordFileTarget>(QWidget* parent)>;
    using ErrorPresenter = std::function<void(QWidget* parent, const QString& text)>;

    explicit RecordList(QWidget* parent = nullptr);
    ~RecordList() override;

    void appendLine(std::string_view utf8);
    void clear();
    // Clears as the user asks it: what the list held is kept until the next
    // line arrives, and restoreCleared() (Ctrl+Z, or the context menu's
    // entry, both named in the empty list) puts it back as it was.
    void clearUndoably();
    bool canRestoreCleared() const { return !cleared_.starts.empty(); }
    void restoreCleared();
    int count() const { return static_cast<int>(starts_.size()); }
    QString line(int row) const;
    std::string_view lineUtf8(int row) const;
    QStringList lines() const;

    // The design of the record whose dated line is headerRow, kept beside
    // its lines until the list is cleared; records are kept in list order.
    void keepDesign(int headerRow, DesignRecord record);
    const DesignRecord* designAt(int headerRow) const;
    // Every kept design with its dated line, by rising line.
    using KeptDesign = std::pair<int, std::unique_ptr<const DesignRecord>>;
    const std::vector<KeptDesign>& keptDesigns() const { return designs_; }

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
    // What the list holds, apart from its selection and focus.
    struct Contents {
        // All lines back to back as UTF-8, and where each starts: a few
        // dozen bytes a record line.
        std::string text;
        std::vector<std::size_t> starts;
        // Dated line to its record's design, by rising line.
        std::vector<std::pair<int, std::unique_ptr<const DesignRecord>>> designs;
    };

    // Puts contents in the list's place, selection and focus reset.
    void replaceContents(Contents contents);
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

    // All lines back to back as UTF-8, and where each starts: a few dozen
    // bytes a record line.
    std::string text_;
    std::vector<std::size_t> starts_;
    // Dated line to its record's design, by rising line.
    std::vector<KeptDesign> designs_;
    // What clearUndoably() took, while it may be restored.
    Contents cleared_;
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

    // Line to the id of its accessible item, for the lines asked for.
    mutable std::unordered_map<int, QAccessible::Id> accessibleRows_;
};

} // namespace ledbuck::ui

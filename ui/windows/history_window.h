#pragma once

#include "records/record_journal.h"
#include "run_calculation.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

class QAction;
class QLabel;
class QPushButton;

namespace ledbuck::ui {

class RecordList;

// The records of the program's earlier sessions, read from the journal:
// the newest session first, each under a line with its start, products and
// number of records, its records newest first with the lines and texts the
// record list shows. The running session's records are left out (the
// calculator's list shows them). The list copies and saves as the record
// list does (text or CSV); Copy all, Save…, Clear history… (asking first)
// and Close below it. Escape closes, F1 opens the help.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // Asks a yes/no question modal to the user; true for yes.
    using Question = std::function<bool(QWidget* parent, const QString& text)>;
    using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;

    explicit HistoryWindow(RecordJournal& journal, QWidget* parent = nullptr);

    // Reads the journal again and shows what it holds.
    void reload();

    RecordList* list() const { return list_; }
    QLabel* summary() const { return summary_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* closeButton() const { return close_; }

    // The buttons' actions; none acts while a box is open.
    void copyAll() const;
    void save();
    void clearHistory();

    // Stand-ins for tests: the question before clearing and the box that
    // says why clearing failed.
    void setQuestion(Question question) { question_ = std::move(question); }
    void setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }

private:
    RecordJournal& journal_;
    RecordList* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* close_ = nullptr;
    Question question_;
    MessagePresenter presenter_;
};

// Adds History… (Ctrl+H anywhere in window) to the record list's context
// menu; it opens, or raises and reads again, window's history window.
QAction* AddHistoryEntry(QWidget& window, RecordList& list, RecordJournal& journal);

// Appends a completed run's record to the journal. The first failure in a
// session is told through presenter, as a box modal to the user on window;
// later ones are not, the record list keeping its records all the same.
void KeepInJournal(RecordJournal& journal, std::string_view product, const RunResult& report,
                   const std::array<std::string_view, kInputBoxCount>& texts, QWidget* window,
                   const std::function<void(QWidget*, const QString&)>& presenter);

} // namespace ledbuck::ui

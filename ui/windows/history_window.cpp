/*
 * Lists the calculation records left in a journal by earlier sessions, and ties that journal to a
 * calculator window: one function adds the menu entry that opens the list, another appends a
 * finished run. A journal record carries the product and the texts typed, so the results shown
 * come from running it again. One reload rebuilds list, summary and enabled buttons together, at
 * construction, on reopening and after clearing. The actions do nothing while a box modal to the
 * user is open.
 */
#include "windows/history_window.h"

#include "platform/console_output.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "records/record_list.h"
#include "windows/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include <cstdio>

namespace ledbuck::ui {

namespace {

// The window's first size, pixels: a record's lines and a few more.
constexpr QSize kFirstSize(520, 560);

bool AskYesNo(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, HistoryWindow::tr("历史记录"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter picks No, and so does Escape, so deleting takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return ExecUserModal(box) == QMessageBox::Yes;
}

void ShowFailure(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, HistoryWindow::tr("历史记录"), text, QMessageBox::Ok, parent);
    ExecUserModal(box);
}

// The length is passed because a string_view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

// Qt::Window gives it a frame of its own although it has a parent; the parent still deletes it.
// The journal is held by reference and must outlive the window.
HistoryWindow::HistoryWindow(RecordJournal& journal, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal), question_(AskYesNo), presenter_(ShowFailure)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("历史记录"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setWordWrap(true);
    // The summary can contain a path and an error text, whose characters must not be read as
    // markup.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list_ = new RecordList(this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setAccessibleName(tr("较早会话的试算记录"));
    // Nothing here is cleared undoably.
    list_->removeAction(list_->restoreAction());
    summary_->setBuddy(list_);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    copy_ = button(tr("复制全部"), "CopyAll");
    save_ = button(tr("保存…"), "Save");
    clear_ = button(tr("清除历史记录…"), "ClearHistory");
    close_ = button(tr("关闭"), "Close");
    connect(copy_, &QPushButton::clicked, this, &HistoryWindow::copyAll);
    connect(save_, &QPushButton::clicked, this, &HistoryWindow::save);
    connect(clear_, &QPushButton::clicked, this, &HistoryWindow::clearHistory);
    // Closing only hides the window, as WA_DeleteOnClose is not set here, so AddHistoryEntry can
    // find it again.
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+S saves anywhere in the window, not only in the list.
    list_->saveAction()->setShortcutContext(Qt::WindowShortcut);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!UserModalBoxOpen())
            close();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    setTabOrder(list_, copy_);
    setTabOrder(copy_, save_);
    setTabOrder(save_, clear_);
    setTabOrder(clear_, close_);
    resize(kFirstSize);

    PressFocusedButtonOnEnter(*this);
    ShowFocusAlways(*this);
    RingWhileFocused(*list_);
    AddContextMenuKey(*this);
    AddHelpKey(*this);
    // Comes last because it writes to the list, the label and the buttons made above.
    reload();
}

void HistoryWindow::reload()
{
    QString error;
    const std::vector<JournalSession> sessions = journal_.earlierSessions(&error);
    list_->clear();
    int shown = 0;
    int unmade = 0;
    for (const JournalSession& session : sessions) {
        QStringList products;
        // Keeps the first mention of a product: records of A, B, A give "A, B".
        for (const JournalRecord& record : session.records)
            if (!products.contains(Utf8(record.product)))
                products.append(Utf8(record.product));
        const int count = static_cast<int>(session.records.size());
        // The count includes records that cannot be run again. With 5 records, 2 of them failing,
        // the heading says 5, 3 follow, and the summary reports the 2.
        list_->appendText(tr("会话 %1（%2），%n 条记录", nullptr, count)
                              .arg(Utf8(session.started), products.join(QStringLiteral(", "))));
        // Walks backwards, so the record appended last comes first.
        for (auto record = session.records.rbegin(); record != session.records.rend(); ++record) {
            const std::optional<RunResult> run = ReplayRecord(*record);
            if (!run) {
                ++unmade;
                continue;
            }
            // Time, product and outcome come from the new run, the texts from the journal as they
            // were typed.
            RecordValue value{run->recordTime, run->design.product, {}, run->outcome};
            for (std::size_t i = 0; i < value.texts.size(); ++i)
                value.texts[i] = record->texts[i];
            list_->appendRecord(value);
            ++shown;
        }
    }

    QStringList says;
    // The error is tested first, so a failed read that yields no sessions is not reported as an
    // empty history.
    if (!error.isEmpty())
        says.append(tr("无法读取历史记录文件“%1”：%2").arg(QDir::toNativeSeparators(journal_.path()), error));
    else if (sessions.empty())
        says.append(tr("没有较早会话的试算记录。"));
    else
        says.append(tr("较早会话的 %n 条试算记录，最新的在前。", nullptr, shown));
    if (unmade > 0)
        says.append(tr("%n 条记录的产品或输入已无法试算，未列出。", nullptr, unmade));
    constexpr std::int64_t kBytesPerMiB = 1024 * 1024;
    // Whole-number division rounds down: a cap of 1572864 bytes would read as 1 MiB.
    says.append(tr("本次会话的记录在试算记录列表中。历史记录最多保留 %1 MiB，超出时删除最早的会话。")
                    .arg(kJournalCapBytes / kBytesPerMiB));
    summary_->setText(says.join(u'\n'));
    summary_->setToolTip(QDir::toNativeSeparators(journal_.path()));
    list_->setTopIndex(0);

    const bool any = list_->count() > 0;
    copy_->setEnabled(any);
    save_->setEnabled(any);
    // Goes by the sessions, not the records listed, so a history in which no record can be run
    // again can still be cleared.
    clear_->setEnabled(!sessions.empty());
    QWidget* first = any ? static_cast<QWidget*>(list_) : close_;
    // Focus moves only if no widget has it or its holder was just disabled; a reload leaves it on
    // a usable control.
    if (!focusWidget() || !focusWidget()->isEnabled())
        first->setFocus();
}

void HistoryWindow::copyAll() const
{
    // With an empty list the clipboard keeps what it had.
    if (UserModalBoxOpen() || list_->count() == 0)
        return;
    QString text;
    for (const QString& line : list_->lines())
        text += line + u'\n';
    QApplication::clipboard()->setText(text);
}

void HistoryWindow::save()
{
    if (!UserModalBoxOpen())
        list_->saveRecords();
}

void HistoryWindow::clearHistory()
{
    if (UserModalBoxOpen())
        return;
    bool yes = false;
    {
        // The inner block ends the scope once the answer is in, before the journal is changed.
        const UserModalScope open;
        yes = question_(this, tr("要删除较早会话的全部试算记录吗？此操作无法撤销。本次会话的记录不受影响。"));
    }
    if (!yes)
        return;
    const QString reason = journal_.clearEarlier();
    // Runs after a failure too, so the list behind the message shows what the journal still holds.
    reload();
    if (!reason.isEmpty()) {
        const UserModalScope open;
        presenter_(this, tr("无法清除历史记录文件“%1”：\n%2").arg(QDir::toNativeSeparators(journal_.path()), reason));
    }
}

// The action belongs to the list, while the connection ends with window. The journal is captured
// by reference and must live as long as both.
QAction* AddHistoryEntry(QWidget& window, RecordList& list, RecordJournal& journal)
{
    auto* action = new QAction(HistoryWindow::tr("历史记录…"), &list);
    action->setObjectName(QStringLiteral("History"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    action->setShortcutContext(Qt::WindowShortcut);
    list.insertAction(list.restoreAction(), action);
    // The key works while the list is out of view too (the compact window).
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &window, [&window, &journal] {
        if (UserModalBoxOpen())
            return;
        // Searches direct children by type, so a window has one history window of its own, reused
        // at later openings.
        auto* history = window.findChild<HistoryWindow*>(QString(), Qt::FindDirectChildrenOnly);
        // Read again at each opening: the journal may have grown since.
        if (!history)
            history = new HistoryWindow(journal, &window);
        else
            history->reload();
        history->show();
        history->raise();
        history->activateWindow();
    });
    return action;
}

void KeepInJournal(RecordJournal& journal, std::string_view product, const RunResult& report,
                   const std::array<std::string_view, kInputBoxCount>& texts, QWidget* window,
                   const std::function<void(QWidget*, const QString&)>& presenter)
{
    if (!report.recorded)
        return;
    JournalRecord record{FormatTimestamp(report.recordTime), std::string(product), {}};
    for (std::size_t i = 0; i < texts.size(); ++i)
        record.texts[i] = std::string(texts[i]);
    const QString reason = journal.append(record);
    // The order matters: tellFailureOnce() is asked only after a failed append, so a success
    // cannot use up the one message.
    if (reason.isEmpty() || !journal.tellFailureOnce())
        return;
    const QString text = HistoryWindow::tr("无法把记录写入历史记录文件“%1”：\n%2\n本次会话的记录仍在试算记录列表中，"
                                           "但下次启动时不会出现在历史记录中。")
                             .arg(QDir::toNativeSeparators(journal.path()), reason);
    if (HasConsole(OutputStream::Error))
        std::fprintf(stderr, "ledbuck: %s\n", qPrintable(text));
    // Lasts until the function returns, so it covers the whole time the presenter's box is up.
    const UserModalScope open;
    presenter(window, text);
}

} // namespace ledbuck::ui

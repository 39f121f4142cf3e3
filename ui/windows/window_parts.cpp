/*
 * Gives secondary windows their common handling of number boxes, file saving, dialogs, focus
 * rings, tables and layouts. Saving runs from the path question through the write to a warning box
 * if the write reports a reason. The focus ring and the row hiding stay active after the call,
 * driven by signals and events, through objects owned by the window or the table. Column widths
 * and stacking are measured only when their functions are called, so they must be called again
 * after content or available width changes.
 */
#include "windows/window_parts.h"

#include "platform/user_modal_filter.h"
#include "records/record_file.h"
#include "value_text.h"

#include <QFile>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFocusFrame>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ledbuck::ui {

std::filesystem::path FileSystemPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

namespace {

// The application's style, except that a focus frame is drawn above the
// control it rings.
class RingAboveStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Every other hint still comes from the application's style through the proxy.
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

BoxNumber ReadBox(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {true, std::nullopt};
    const QByteArray utf8 = text.toUtf8();
    const std::optional<double> value =
        TextToNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // Text that is not a number gives ok false and no value, while a blank box gave ok true and no
    // value above; callers need ok to tell the two apart.
    return {value.has_value(), value};
}

void RingTheFocusOf(QWidget& window, const QList<QWidget*>& controls)
{
    auto* ring = new QFocusFrame(&window);
    auto* style = new RingAboveStyle;
    // setStyle does not take ownership, so the style is made a child of the ring to be deleted
    // with it.
    style->setParent(ring);
    ring->setStyle(style);
    QPalette palette = ring->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    ring->setPalette(palette);
    ring->hide();
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring, controls](QWidget*, QWidget* now) {
        // A null widget hides the ring, which covers both a control outside the list and the focus
        // leaving the application, when now is null.
        ring->setWidget(controls.contains(now) ? now : nullptr);
    });
}

void ShowFailure(QWidget& window, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, window.windowTitle(), text, QMessageBox::Ok, &window);
    ExecUserModal(box);
}

void SaveBytesAs(QWidget& window, const QString& caption, const QString& name, const QString& filter,
                 const QString& suffix, const QByteArray& bytes, const QString& failure)
{
    const QString path = AskSaveFilePath(&window, caption, name, filter, suffix);
    if (path.isEmpty())
        return;
    const QString reason = WriteRecordFile(path, bytes);
    // Both values go into one arg call, so a path that itself contains "%2" is not taken for the
    // placeholder of the reason.
    if (!reason.isEmpty())
        ShowFailure(window, failure.arg(QDir::toNativeSeparators(path), reason));
}

void RejectOwnDialogs(QWidget& window)
{
    const QList<QDialog*> dialogs = window.findChildren<QDialog*>();
    // findChildren lists a parent before its own children, so walking backwards rejects a nested
    // question before the dialog that opened it. Hidden dialogs are left alone.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if ((*it)->isVisible())
            (*it)->reject();
}

// Sets each column to its widest text within its ceiling, then derives the table's minimum width
// from the sum. Rows size themselves to their contents, so a text wrapped at the ceiling gains
// height instead of being cut.
void KeepColumnsWhole(QTableWidget& table, std::span<const double> ceilings)
{
    // Measured in the font the table is drawn in, which polishing gives it.
    table.ensurePolished();
    QHeaderView& header = *table.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Fixed);
    table.setWordWrap(true);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QFontMetrics metrics = table.fontMetrics();
    // A cell's text lies between its focus frame's margins and the grid
    // line; a pixel more, as a scaled screen draws a text a fraction wider
    // than its advance in whole pixels.
    const int cellMargins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
    const auto advance = [](const QFont& font, const QString& text) {
        // Rounded up, since a text of 40.2 pixels would wrap or be cut in 40.
        return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    };
    int total = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        // Starting from the heading's own size keeps the heading readable in a table with no rows
        // or with empty cells.
        int widest = header.sectionSizeHint(column);
        for (int row = 0; row < table.rowCount(); ++row)
            if (const QTableWidgetItem* item = table.item(row, column))
                widest = std::max(widest, advance(item->font(), item->text()) + cellMargins);
        const auto c = static_cast<std::size_t>(column);
        // With a ceiling of 10 and a font height of 16 the limit is 160 pixels: a widest text of
        // 200 is held to 160 and wraps, one of 120 keeps 120.
        const int width = c < ceilings.size() ? std::min(widest, static_cast<int>(std::lround(ceilings[c] * metrics.height())))
                                              : widest;
        header.resizeSection(column, width);
        total += width;
    }
    // The scroll bar's width is reserved even while none shows, so its appearing does not take
    // room from the columns.
    table.setMinimumWidth(total + 2 * table.frameWidth() + table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table));
}

namespace {

// Hides or shows a table's rows as its window hides and shows.
class RowsFollowWindow final : public QObject {
public:
    RowsFollowWindow(QWidget& window, QTableWidget& table) : QObject(&table), window_(window), table_(table)
    {
        window.installEventFilter(this);
        // Rows added while the window is hidden would miss the Hide event that has already passed,
        // so they are hidden on insertion; the next Show event reveals them.
        connect(table.model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            if (!window_.isVisible())
                for (int row = first; row <= last; ++row)
                    table_.setRowHidden(row, true);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show reveals every row, so a row hidden for some other reason does not stay hidden
        // across it.
        if (watched == &window_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
            for (int row = 0; row < table_.rowCount(); ++row)
                table_.setRowHidden(row, event->type() == QEvent::Hide);
        return false;
    }

private:
    QWidget& window_;
    QTableWidget& table_;
};

} // namespace

// Contents must have a layout of its own, as each change of direction is measured through it.
int StackWhileTooWide(QWidget& contents, std::initializer_list<QBoxLayout*> layouts, int width)
{
    const auto arrange = [&contents](QBoxLayout* layout, QBoxLayout::Direction direction) {
        layout->setDirection(direction);
        // Every layout inside contents measured again: those holding this
        // one cached the sizes of the other direction, and a part's own
        // limits may have changed since they were last measured.
        contents.layout()->invalidate();
        contents.layout()->activate();
    };
    // Starting again from side by side lets parts stacked by an earlier call return to one row
    // when width has grown.
    for (QBoxLayout* layout : layouts)
        arrange(layout, QBoxLayout::LeftToRight);
    int stacked = 0;
    for (QBoxLayout* layout : layouts) {
        // Measured anew before each step: with width 800 and a minimum of 1100, stacking the first
        // layout might give 900 and the second 700, which ends the loop with 2. If the list runs
        // out first, the contents stay wider than width.
        if (contents.minimumSizeHint().width() <= width)
            break;
        arrange(layout, QBoxLayout::TopToBottom);
        ++stacked;
    }
    return stacked;
}

// The new object is a child of the table and needs no other owner; it keeps a reference to the
// window, which must outlive the table's use of it.
void HideRowsWhileHidden(QWidget& window, QTableWidget& table) { new RowsFollowWindow(window, table); }

} // namespace ledbuck::ui

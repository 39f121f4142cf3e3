#include "windows/window_parts.h"

#include "platform/user_modal_filter.h"
#include "records/record_file.h"
#include "value_text.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusFrame>
#include <QMessageBox>
#include <QProxyStyle>

#include <string_view>

namespace ledbuck::ui {

namespace {

// The application's style, except that a focus frame is drawn above the
// control it rings.
class RingAboveStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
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
    return {value.has_value(), value};
}

void RingTheFocusOf(QWidget& window, const QList<QWidget*>& controls)
{
    auto* ring = new QFocusFrame(&window);
    auto* style = new RingAboveStyle;
    style->setParent(ring);
    ring->setStyle(style);
    QPalette palette = ring->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    ring->setPalette(palette);
    ring->hide();
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring, controls](QWidget*, QWidget* now) {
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
    if (!reason.isEmpty())
        ShowFailure(window, failure.arg(QDir::toNativeSeparators(path), reason));
}

void RejectOwnDialogs(QWidget& window)
{
    const QList<QDialog*> dialogs = window.findChildren<QDialog*>();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if ((*it)->isVisible())
            (*it)->reject();
}

} // namespace ledbuck::ui

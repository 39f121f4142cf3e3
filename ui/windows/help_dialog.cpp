#include "windows/help_dialog.h"

#include "products.h"
#include "platform/window_placement.h"
#include "records/record_list.h"
#include "windows/schematic_picture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledbuck::ui {

namespace {

// Text width of the dialog's values, in characters of the dialog's font.
constexpr int kValueWidthChars = 46;

} // namespace

InstalledDocuments InstalledDocumentsHere()
{
#ifdef Q_OS_WIN
    // The setup program and the zip put the documents beside ledbuck.exe,
    // wherever that folder is (per user, per machine or unpacked).
    const QString dir = QCoreApplication::applicationDirPath();
    const auto beside = [&dir](const char* name) {
        return QDir::toNativeSeparators(dir + QLatin1Char('/') + QLatin1String(name));
    };
    return {beside("LICENSE.txt"), beside("ledbuck-manual.txt"), beside("README.txt"), false};
#else
    // Where `cmake --install` (or the Debian package) puts them, from the
    // install prefix the program was built for.
    return {QStringLiteral(LEDBUCK_DOC_DIR), QStringLiteral(LEDBUCK_MAN_DIR "/man1"),
            QStringLiteral(LEDBUCK_DOC_DIR "/README.md"), true};
#endif
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpDialog"));
    setWindowTitle(tr("帮助与关于"));

    const InstalledDocuments docs = InstalledDocumentsHere();
    const QString manual = docs.manualIsPage
        ? tr("在终端中输入 man ledbuck（手册页在 %1 中）").arg(docs.manual)
        : tr("手册在 %1 中").arg(docs.manual);
    // The products as the registry lists them, "A 或 B".
    QStringList names;
    for (const ProductWindow& p : ProductWindows())
        names += QString::fromUtf8(p.product.data(), static_cast<qsizetype>(p.product.size()));
    const QString productNames = names.join(tr(" 或 "));
    const auto keyName = [](QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
    rows_ = {
        {tr("名称"), tr("%1：LED恒流降压电路设计计算器").arg(QStringLiteral(LEDBUCK_TITLE))},
        {tr("版本"), QStringLiteral(LEDBUCK_VERSION)},
        {tr("许可证"), tr("源代码使用 MIT 许可证；本程序链接 Qt Charts（GPL-3），作为整体按 GPL-3 发布。"
                          "许可证全文在 %1 中。")
                           .arg(docs.licence)},
        {tr("用法"), tr("选择产品（%1）并按“继续”；输入最高输入电压、最高LED电压和"
                        "LED电流，调光频率可不填；按“试算”。结果显示在电路图上，每次试算在试算记录中添加"
                        "一条记录。")
                         .arg(productNames)},
        {tr("键盘"), tr("Tab 切换控件，Enter 按下按钮，Shift+F10 或菜单键打开右键菜单，%1 打开设计，%2 保存设计"
                        "（%3 另存为），%4 保存记录，%5 打开工作范围，%6 打开损耗与温度，%7 打印报告，F1 打开本窗口。")
                         .arg(keyName(kOpenDesignKey), keyName(kSaveDesignKey), keyName(kSaveDesignAsKey),
                              keyName(kSaveRecordsKey), keyName(kOperatingRangeKey), keyName(kLossesKey),
                              keyName(kPrintReportKey))},
        {tr("手册页"), manual},
        {tr("说明文件"), docs.readme},
    };

    auto* form = new QFormLayout;
    // Each caption level with the first line of its value.
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int valueWidth = fontMetrics().averageCharWidth() * kValueWidthChars;
    for (const auto& [caption, value] : rows_) {
        auto* text = new QLabel(value, this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setMinimumWidth(valueWidth);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* label = new QLabel(tr("%1：").arg(caption), this);
        label->setBuddy(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        form->addRow(label, text);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close->setFocus();
}

QList<QPair<QString, QString>> HelpDialog::rows() const { return rows_; }

void ShowHelpDialog(QWidget& window)
{
    auto* dialog = window.findChild<HelpDialog*>(QString(), Qt::FindDirectChildrenOnly);
    const bool made = !dialog;
    if (made)
        dialog = new HelpDialog(&window);
    dialog->show();
    // Centred over its window as the toolkit places it, but whole on the
    // screen, frame included.
    if (made) {
        const QMargins frame = EstimatedWindowFrame();
        const QRect outer = dialog->geometry().marginsAdded(frame);
        PlaceFrame(*dialog, KeptInside(outer, AvailableArea(dialog->screen())).topLeft(), frame);
    }
    dialog->raise();
    dialog->activateWindow();
}

} // namespace ledbuck::ui

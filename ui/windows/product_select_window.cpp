#include "windows/product_select_window.h"

#include "windows/calculator_window.h"
#include "windows/window_accessibility.h"
#include "windows/window_keys.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPushButton>

namespace ledbuck::ui {

namespace {
constexpr int kClientWidth = 1965;  // twips
constexpr int kClientHeight = 1065; // twips
// The compact outer size a calculator window opens in, twips.
constexpr int kCompactHeight = 2415;
constexpr int kCompactWidth = 2355;

QString ProductName(const ProductWindow& p)
{
    return QString::fromUtf8(p.product.data(), static_cast<qsizetype>(p.product.size()));
}
} // namespace

ProductSelectWindow::ProductSelectWindow(CalculatorFor calculatorFor)
    : QWidget(nullptr, kFixedFrameWindowFlags)
    , calculatorFor_(std::move(calculatorFor))
    , closeHandler_([] { QCoreApplication::exit(0); })
{
    // Before the box is named: naming it already asks for its interface.
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("product_select"));
    setWindowTitle(tr("Porduct Select V01"));
    setFont(FontFor(FontStyle::Dialog));
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    // Enter in the text field must neither add an item nor press Continue.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setGeometry(TwipsRect(120, 120, 1815, 315));
    // The box, its text field and its list all answer to the same name.
    combo_->setAccessibleName(tr("产品"));
    combo_->lineEdit()->setAccessibleName(combo_->accessibleName());
    combo_->view()->setAccessibleName(combo_->accessibleName());

    continue_ = new QPushButton(tr("继续"), this);
    continue_->setObjectName(QStringLiteral("Command1"));
    continue_->setAutoDefault(false);
    continue_->setDefault(false);
    continue_->setGeometry(TwipsRect(120, 600, 1695, 375));
    connect(continue_, &QPushButton::clicked, this, &ProductSelectWindow::continueClicked);

    setTabOrder(combo_, continue_);
    combo_->setFocus();
    SetUpKeyboard(*this);
    PressFocusedButtonOnEnter(*this);
    ShowFocusAlways(*this);
    AddContextMenuKey(*this);
    AddHelpKey(*this);

    move(CentredTopLeft(size().grownBy(EstimatedWindowFrame())));
}

void ProductSelectWindow::load()
{
    for (const ProductWindow& p : ProductWindows())
        combo_->addItem(ProductName(p));
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
}

void ProductSelectWindow::continueClicked()
{
    // The text as it is now, read afresh for each product: the picked item
    // or whatever was typed, compared exactly.
    for (const ProductWindow& p : ProductWindows()) {
        if (combo_->currentText() != ProductName(p))
            continue;
        CalculatorWindow& calculator = calculatorFor_(p);
        calculator.SetOuterHeight(kCompactHeight);
        calculator.SetOuterWidth(kCompactWidth);
        hide();
        calculator.show();
        return;
    }
    // No such product: said quietly at the box, whose text stays as typed.
    const QString typed = combo_->currentText();
    SayQuietly(*combo_, typed.isEmpty() ? tr("请先选择产品") : tr("没有名为“%1”的产品").arg(typed));
}

void ProductSelectWindow::setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }

void ProductSelectWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    closeHandler_();
}

} // namespace ledbuck::ui

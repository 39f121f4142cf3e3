#include "program.h"

#include "windows/window_layout.h"

#include "platform/application_icon.h"
#include "platform/plain_message_box.h"
#include "report/report_entries.h"
#include "windows/schematic_picture.h"

#include <QApplication>
#include <QShortcut>

namespace ledbuck::ui {

Program::Program()
    : designFiles_(std::make_unique<DesignFiles>([this](const ProductWindow& p) -> CalculatorWindow& {
        return calculator(p);
    }))
{
    // A design opened from any window takes the product selection's place.
    designFiles_->setOpenedHandler([this](CalculatorWindow&) {
        if (productSelect_)
            productSelect_->hide();
    });
}

// The QPointer is null if the splash is already gone, and deleting null does nothing.
Program::~Program() { delete splash_.data(); }

void Program::StartUp()
{
    if (SplashWindow* splash = start_logo())
        splash->load();
    // The splash shows no icon: the windows after it get theirs only now,
    // so that decoding it does not delay the splash.
    QApplication::setWindowIcon(ApplicationIcon());
}

void Program::StartWithDesign(const QString& path)
{
    QApplication::setWindowIcon(ApplicationIcon());
    if (!designFiles_->openFile(path, nullptr))
        product_select().show();
}

SplashWindow* Program::start_logo()
{
    // A flag and not a null test, so that a splash that was closed is not created again.
    if (!splashCreated_) {
        splashCreated_ = true;
        splash_ = new SplashWindow([this] { product_select().show(); });
    }
    return splash_.data();
}

ProductSelectWindow& Program::product_select()
{
    if (!productSelect_) {
        productSelect_ = std::make_unique<ProductSelectWindow>(
            [this](const ProductWindow& p) -> CalculatorWindow& { return calculator(p); });
        productSelect_->load();
        // Open design answers there too, before any product is chosen.
        auto* open = new QShortcut(kOpenDesignKey, productSelect_.get());
        QObject::connect(open, &QShortcut::activated, productSelect_.get(), [this] {
            if (!UserModalBoxOpen())
                designFiles_->askAndOpen(productSelect_.get());
        });
    }
    return *productSelect_;
}

// Each product's window is made on first use from the layout table its row
// names, and kept; a row without a table is a fault of the program's own.
CalculatorWindow& Program::calculator(const ProductWindow& product)
{
    std::unique_ptr<CalculatorWindow>& slot = calculators_[std::string(product.windowName)];
    if (!slot) {
        const WindowLayout* layout = LayoutFor(product);
        if (!layout)
            qFatal("no layout table for the window %s", std::string(product.windowName).c_str());
        slot = std::make_unique<CalculatorWindow>(*layout, product, ProgramDesignVariables());
        if (journal_)
            slot->setJournal(*journal_);
        designFiles_->attach(*slot);
        AttachReportEntries(*slot, *designFiles_);
    }
    return *slot;
}

CalculatorWindow* Program::existingCalculator(std::string_view windowName) const
{
    const auto it = calculators_.find(std::string(windowName));
    return it == calculators_.end() ? nullptr : it->second.get();
}

} // namespace ledbuck::ui

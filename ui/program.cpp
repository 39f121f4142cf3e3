#include "program.h"

#include "windows/window_layout.h"

#include "platform/application_icon.h"

#include <QApplication>

namespace ledbuck::ui {

Program::Program() = default;

Program::~Program() { delete splash_.data(); }

void Program::StartUp()
{
    if (SplashWindow* splash = start_logo())
        splash->load();
    // The splash shows no icon: the windows after it get theirs only now,
    // so that decoding it does not delay the splash.
    QApplication::setWindowIcon(ApplicationIcon());
}

SplashWindow* Program::start_logo()
{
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
    }
    return *slot;
}

CalculatorWindow* Program::existingCalculator(std::string_view windowName) const
{
    const auto it = calculators_.find(std::string(windowName));
    return it == calculators_.end() ? nullptr : it->second.get();
}

} // namespace ledbuck::ui

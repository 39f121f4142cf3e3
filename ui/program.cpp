#include "program.h"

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

CalculatorWindow& Program::calculator(const ProductWindow& product)
{
    const bool second = product.windowName == Main02Layout().objectName;
    std::unique_ptr<CalculatorWindow>& slot = second ? main02_ : main01_;
    if (!slot)
        slot = std::make_unique<CalculatorWindow>(second ? Main02Layout() : Main01Layout(), product,
                                                  ProgramDesignVariables());
    return *slot;
}

CalculatorWindow* Program::existingCalculator(std::string_view windowName) const
{
    if (windowName == Main01Layout().objectName)
        return main01_.get();
    if (windowName == Main02Layout().objectName)
        return main02_.get();
    return nullptr;
}

} // namespace ledbuck::ui

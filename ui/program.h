#pragma once

#include "records/record_journal.h"
#include "windows/calculator_window.h"
#include "windows/design_document.h"
#include "windows/product_select_window.h"
#include "windows/splash_window.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>

namespace ledbuck::ui {

// The program's windows, each one instance created on first use and kept
// until the program ends, and its start-up procedure.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the splash, which fades in before this returns; from then on
    // the event loop carries the program.
    void StartUp();
    // Instead of StartUp: the design at path in its product's calculator
    // window; when it cannot be read, the box saying why, then the
    // product selection.
    void StartWithDesign(const QString& path);

    SplashWindow* start_logo(); // null once closed from outside
    ProductSelectWindow& product_select();
    bool hasProductSelect() const { return productSelect_ != nullptr; }
    // The product's calculator window, made hidden on first use from the
    // layout table its row names.
    CalculatorWindow& calculator(const ProductWindow& product);
    CalculatorWindow* existingCalculator(std::string_view windowName) const;
    // The journal the calculator windows keep their records in; none (and
    // no History…) unless set before the first window is made.
    void setJournal(RecordJournal& journal) { journal_ = &journal; }
    DesignFiles& designFiles() { return *designFiles_; }

private:
    std::unique_ptr<DesignFiles> designFiles_;
    bool splashCreated_ = false;
    QPointer<SplashWindow> splash_;
    std::unique_ptr<ProductSelectWindow> productSelect_;
    // By the window names of the products' rows.
    std::map<std::string, std::unique_ptr<CalculatorWindow>> calculators_;
    RecordJournal* journal_ = nullptr;
};

} // namespace ledbuck::ui

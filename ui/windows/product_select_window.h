#pragma once

#include "products.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;

namespace ledbuck::ui {

class CalculatorWindow;

// product_select: pick the IC, then Continue opens its calculator window at
// the compact size and hides this window for the rest of the run.
class ProductSelectWindow : public QWidget {
    Q_OBJECT

public:
    // calculatorFor gives the calculator window of a product, created
    // hidden on first use.
    using CalculatorFor = std::function<CalculatorWindow&(const ProductWindow&)>;
    using CloseHandler = std::function<void()>;

    explicit ProductSelectWindow(CalculatorFor calculatorFor);

    // Fills the list; nothing is selected and the text stays empty.
    void load();
    // Command1: opens the product whose name the combo's text is exactly;
    // a text that names none is said quietly at the combo.
    void continueClicked();

    void setCloseHandler(CloseHandler handler);
    QComboBox* combo() const { return combo_; }
    QPushButton* continueButton() const { return continue_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CalculatorFor calculatorFor_;
    CloseHandler closeHandler_;
    QComboBox* combo_;
    QPushButton* continue_;
};

} // namespace ledbuck::ui

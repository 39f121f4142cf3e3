#pragma once

// The two calculator windows by the object names the test tables use:
// "Main01" (RQ4860) and "main02" (RQ4870/RQ4871), and what the tests of
// the windows do with them.

#include "windows/calculator_window.h"
#include "products.h"
#include "records/record_list.h"
#include "windows/window_layout.h"

#include "../fake_clock.h"
#include "../window_products.h"
#include "../worked_examples.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <span>

namespace ledbuck::ui {

inline const WindowLayout& LayoutOf(const QString& window)
{
    return window == QLatin1String(Main02Layout().objectName) ? Main02Layout() : Main01Layout();
}

inline const WindowLayout& LayoutOf(const ProductWindow& product)
{
    return LayoutOf(QString::fromUtf8(product.windowName.data(), static_cast<qsizetype>(product.windowName.size())));
}

inline const ProductWindow& ProductOf(const WindowLayout& layout)
{
    return &layout == &Main02Layout() ? Main02() : Main01();
}

inline const ProductWindow& ProductOf(const QString& window) { return ProductOf(LayoutOf(window)); }

// A worked example's Text1 to Text4 as typed.
inline QStringList Texts(const examples::WorkedExample& example)
{
    QStringList texts;
    for (const char* t : example.texts)
        texts.append(QString::fromUtf8(t));
    return texts;
}

inline QLineEdit* TextBox(const QWidget& window, int i)
{
    return window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
}

// Puts the texts into Text1 to Text4 at once, as pasting does; a box
// without a text is emptied.
inline void SetTexts(const QWidget& window, const QStringList& texts)
{
    for (int i = 0; i < 4; ++i)
        TextBox(window, i + 1)->setText(texts.value(i));
}

// Types the texts into Text1 to Text4 key by key, after what they hold.
inline void TypeTexts(const QWidget& window, const QStringList& texts)
{
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(TextBox(window, i + 1), texts.value(i));
}

// The row of a layout table with this role, or nullptr.
inline const ControlRow* FindRow(std::span<const ControlRow> controls, ControlRole role)
{
    for (const ControlRow& c : controls)
        if (c.role == role)
            return &c;
    return nullptr;
}

// What a screen reader reads of the widget.
inline QString AccessibleText(QWidget* w, QAccessible::Text kind)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(kind) : QStringLiteral("<no interface>");
}

// A calculator window as the product selection opens it: compact and shown,
// with stand-ins for the clock, the message box and the program's end.
struct CalculatorFixture {
    explicit CalculatorFixture(const QString& name, SequenceClock readings = TwoSecondClock())
        : clock(std::move(readings))
        , window(std::make_unique<CalculatorWindow>(LayoutOf(name), ProductOf(name), record))
    {
        window->setClock(clock);
        window->setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
        window->setCloseHandler([this] { ++closeRequests; });
        window->SetOuterHeight(2415);
        window->SetOuterWidth(2355);
        window->show();
    }

    QLineEdit* text(int i) const { return TextBox(*window, i); }
    QPushButton* button(int i) const { return window->findChild<QPushButton*>(QStringLiteral("Command%1").arg(i)); }
    RecordList* list() const { return window->findChild<RecordList*>(QStringLiteral("List1")); }

    DesignVariables record;
    SequenceClock clock;
    std::unique_ptr<CalculatorWindow> window;
    QStringList messages;
    int closeRequests = 0;
};

} // namespace ledbuck::ui

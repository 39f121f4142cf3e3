#include "windows/window_accessibility.h"

#include "windows/calculator_window.h"
#include "windows/product_select_window.h"
#include "windows/splash_window.h"
#include "windows/warning_icon.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ledbuck::ui {

namespace {

bool Is(const QString& className, const QMetaObject& meta) { return className == QLatin1String(meta.className()); }

QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow()
        && (Is(className, CalculatorWindow::staticMetaObject) || Is(className, ProductSelectWindow::staticMetaObject)
            || Is(className, SplashWindow::staticMetaObject)))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (Is(className, WarningIcon::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&WindowFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ledbuck::ui

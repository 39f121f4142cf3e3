#pragma once

// The two calculator windows by the object names the test tables use:
// "Main01" (RQ4860) and "main02" (RQ4870/RQ4871).

#include "product_window.h"
#include "window_layout.h"

#include <QString>

namespace ledbuck::ui {

inline const WindowLayout& LayoutOf(const QString& window)
{
    return window == QLatin1String("main02") ? Main02Layout() : Main01Layout();
}

inline const ProductWindow& ProductOf(const QString& window)
{
    return *FindProductWindow(window == QLatin1String("main02") ? "RQ4870/RQ4871" : "RQ4860");
}

} // namespace ledbuck::ui

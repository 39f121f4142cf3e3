#pragma once

#include "products.h"

// The products of the two calculator windows, named after the windows.
inline const ledbuck::ProductWindow& Main01() { return *ledbuck::FindProductWindow("RQ4860"); }
inline const ledbuck::ProductWindow& Main02() { return *ledbuck::FindProductWindow("RQ4870/RQ4871"); }

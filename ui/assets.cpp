#include "assets.h"

#include <QtGlobal>

// Resources of a static library must be registered by name, outside any
// namespace.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace ledbuck::ui {

void EnsureAssetsLoaded()
{
    static const bool registered = (RegisterAssets(), true);
    (void)registered;
}

} // namespace ledbuck::ui

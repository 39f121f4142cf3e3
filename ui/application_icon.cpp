/*
 * Gathers the icon's nine compiled-in sizes into one QIcon.
 */
#include "application_icon.h"

#include "assets.h"

namespace ledbuck::ui {

QIcon ApplicationIcon()
{
    // Must come first, or the :/ paths below find no files.
    EnsureAssetsLoaded();
    QIcon icon;
    for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon/ledbuck-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace ledbuck::ui

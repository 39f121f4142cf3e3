#include "platform/application_icon.h"

namespace ledbuck::ui {

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {LEDBUCK_ICON_SIZES}) // pixels, from the build's icon size list
        icon.addFile(QStringLiteral(":/assets/icon/ledbuck-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace ledbuck::ui

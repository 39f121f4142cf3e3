// Shows the splash window held still at one alpha, so that scripts/screenshots
// can photograph a step of its fade: splash_pose [ALPHA], ALPHA 0 to 255,
// 128 by default. Its timer is stopped, so the window stays until the
// process is ended from outside or the window is closed.
#include "platform/application_icon.h"
#include "platform/form_alpha.h"
#include "windows/splash_window.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>

namespace {
constexpr int kDefaultAlpha = 128;
constexpr int kExitUsage = 64;
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bool ok = true;
    const int alpha = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : kDefaultAlpha;
    if (argc > 2 || !ok || alpha < 0 || alpha > 255) {
        std::fputs("usage: splash_pose [ALPHA]   (ALPHA 0 to 255)\n", stderr);
        return kExitUsage;
    }
    QApplication::setWindowIcon(ledbuck::ui::ApplicationIcon());
    auto* splash = new ledbuck::ui::SplashWindow([] {});
    splash->timer1().stop();
    ledbuck::ui::SetFormAlpha(*splash, -1, 0, static_cast<std::int16_t>(alpha), 0);
    splash->show();
    return app.exec();
}

// Shows the splash held at one alpha, for screenshots of a fade step:
// splash_pose ALPHA. It ends when its timer would start the fade-out.
#include "application_icon.h"
#include "form_alpha.h"
#include "splash_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ledbuck::ui::ApplicationIcon());
    const auto alpha = static_cast<std::int16_t>(argc > 1 ? std::atoi(argv[1]) : 128);
    auto* splash = new ledbuck::ui::SplashWindow([] {});
    splash->timer1().stop();
    ledbuck::ui::SetFormAlpha(*splash, -1, 0, alpha, 0);
    splash->show();
    return app.exec();
}

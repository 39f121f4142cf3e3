// Shows the operating-range window for one design, so that scripts can
// photograph it: operating_range_pose VIN VLED ILED VINMIN. The design is
// the calculation's for the three targets (RQ4860, dimming 0.2 kHz); the interface
// language follows the locale variables as the program's does. The window
// stays until it is closed or the process is ended from outside.
#include "design.h"
#include "operating_envelope.h"
#include "platform/application_icon.h"
#include "platform/language.h"
#include "windows/operating_range_window.h"

#include <QApplication>
#include <QLineEdit>

#include <array>
#include <cstdio>

namespace {
constexpr int kExitUsage = 64;
constexpr double kDimmingKilohertz = 0.2;
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::array<double, 4> v{};
    bool ok = argc == 5;
    for (int i = 0; ok && i < 4; ++i)
        v[static_cast<std::size_t>(i)] = QString::fromLocal8Bit(argv[i + 1]).toDouble(&ok);
    std::optional<ledbuck::EnvelopeDesign> design;
    const ledbuck::ProductWindow& product = ledbuck::ProductWindows().front();
    const ledbuck::DesignTargets targets{v[0], v[1], v[2], ledbuck::DimmingInput::Number(kDimmingKilohertz)};
    if (ok)
        design = ledbuck::EnvelopeDesignOf(ledbuck::DesignFor(product, targets));
    if (!design) {
        std::fputs("usage: operating_range_pose VIN VLED ILED VINMIN   (a design that completes)\n", stderr);
        return kExitUsage;
    }
    ledbuck::ui::InstallTranslations(app, ledbuck::ui::SystemInterfaceLanguage());
    QApplication::setWindowIcon(ledbuck::ui::ApplicationIcon());
    ledbuck::ui::OperatingRangeWindow window;
    window.setDesign(*design, ledbuck::ui::EnvelopeContext{product.product, targets});
    window.input(ledbuck::ui::EnvelopeInputRole::VinMin)->setText(QString::fromLocal8Bit(argv[4]));
    window.show();
    return app.exec();
}

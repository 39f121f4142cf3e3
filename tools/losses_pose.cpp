// Shows the losses window for one design, so that scripts can photograph
// it: losses_pose PRODUCT VIN VLED ILED DIMMING [KEY=VALUE ...]. PRODUCT is
// as listed in the product selection (RQ4860, RQ4870/RQ4871), DIMMING in
// kilohertz; each KEY=VALUE types VALUE into the box of the loss parameter
// KEY. The interface language follows the locale variables as the
// program's does. The window stays until it is closed or the process is
// ended from outside.
#include "design.h"
#include "losses.h"
#include "platform/application_icon.h"
#include "platform/language.h"
#include "products.h"
#include "windows/losses_window.h"

#include <QApplication>
#include <QLineEdit>

#include <array>
#include <cstdio>

namespace {
constexpr int kExitUsage = 64;
constexpr int kFirstParameterArgument = 6;
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const ledbuck::ProductWindow* product = argc > 1 ? ledbuck::FindProductWindow(argv[1]) : nullptr;
    std::array<QString, 4> texts;
    std::array<double, 4> v{};
    bool ok = product && argc >= kFirstParameterArgument;
    for (int i = 0; ok && i < 4; ++i) {
        texts[static_cast<std::size_t>(i)] = QString::fromLocal8Bit(argv[i + 2]);
        v[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(i)].toDouble(&ok);
    }
    std::optional<ledbuck::ui::LossesSubject> subject;
    if (ok) {
        const ledbuck::Design design =
            ledbuck::DesignFor(*product, {v[0], v[1], v[2], ledbuck::DimmingInput::Number(v[3])});
        subject = ledbuck::ui::LossesSubjectOf(design, *product, texts);
    }
    if (!subject || !subject->design) {
        std::fputs("usage: losses_pose PRODUCT VIN VLED ILED DIMMING [KEY=VALUE ...]   (a design that completes)\n", stderr);
        return kExitUsage;
    }
    ledbuck::ui::InstallTranslations(app, ledbuck::ui::SystemInterfaceLanguage());
    QApplication::setWindowIcon(ledbuck::ui::ApplicationIcon());
    ledbuck::ui::LossesWindow window;
    window.setSubject(*subject);
    for (int i = kFirstParameterArgument; i < argc; ++i) {
        const QString given = QString::fromLocal8Bit(argv[i]);
        const ledbuck::LossParameterRow* row = ledbuck::FindLossParameter(given.section(u'=', 0, 0).toStdString());
        if (!row) {
            std::fprintf(stderr, "losses_pose: no loss parameter %s\n", argv[i]);
            return kExitUsage;
        }
        window.parameterBox(row->parameter)->setText(given.section(u'=', 1));
    }
    window.show();
    return app.exec();
}

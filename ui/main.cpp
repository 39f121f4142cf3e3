#include "platform/command_line.h"
#include "platform/fonts.h"
#include "platform/language.h"
#include "program.h"
#include "report/report_entries.h"

#include <QApplication>

#include <memory>
#include <vector>
#include <optional>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {
// Held from start-up until the process ends, in the user's session: the
// setup program and the uninstaller (packaging/windows/ledbuck.nsi) open it
// by this name to refuse replacing or removing a ledbuck that runs.
constexpr const wchar_t* kRunningMutexName = L"Local\\ledbuck-running";
} // namespace
#endif

int main(int argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("ledbuck"));
    QApplication::setApplicationVersion(QStringLiteral(LEDBUCK_VERSION));
    // The menu entry's name: Wayland's app id. On X11 the window class stays
    // the program's name, which the entry's StartupWMClass gives.
    QApplication::setDesktopFileName(QStringLiteral(LEDBUCK_APP_ID));
    QString designFile;
    QList<ledbuck::ui::ReportJob> reports;
    if (const std::optional<int> status = ledbuck::ui::HandleCommandLine(argc, argv, designFile, reports))
        return *status;
    if (!reports.isEmpty()) {
        // Reports only: no window, no display needed. Qt takes the last
        // -platform given, so this one wins over any other.
        std::vector<char*> arguments(argv, argv + argc);
        char platformOption[] = "-platform";
        char offscreen[] = "offscreen";
        arguments.insert(arguments.end(), {platformOption, offscreen});
        int count = static_cast<int>(arguments.size());
        arguments.push_back(nullptr);
        QApplication app(count, arguments.data());
        ledbuck::ui::InstallTranslations(app, ledbuck::ui::SystemInterfaceLanguage());
        return ledbuck::ui::RunReportJobs(reports);
    }
#ifdef Q_OS_WIN
    // Never closed: Windows releases it with the process, however it ends.
    CreateMutexW(nullptr, FALSE, kRunningMutexName);
#endif

    auto guard = std::make_unique<ledbuck::ui::DisplayStartGuard>(argc, argv);
    QApplication app(argc, argv);
    guard.reset();

    // Every record made is kept in the user's data folder for History….
    ledbuck::ui::RecordJournal journal(ledbuck::ui::RecordJournal::DefaultPath());
    ledbuck::ui::Program program;
    program.setJournal(journal);
    if (!designFile.isEmpty()) {
        // No splash: the design's window, in the interface's language.
        const ledbuck::ui::InterfaceLanguage language = ledbuck::ui::SystemInterfaceLanguage();
        ledbuck::ui::InstallTranslations(app, language);
        ledbuck::ui::WarnWithoutChineseFont(language);
        program.StartWithDesign(designFile);
        return app.exec();
    }
    program.StartUp();
    // After the splash is up, whose texts are the same in every language:
    // loading the translations and reading the font list cost start-up time.
    const ledbuck::ui::InterfaceLanguage language = ledbuck::ui::SystemInterfaceLanguage();
    ledbuck::ui::InstallTranslations(app, language);
    ledbuck::ui::WarnWithoutChineseFont(language);
    return app.exec();
}

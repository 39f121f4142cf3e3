#include "command_line.h"
#include "jsonl_runner.h"
#include "single_run.h"

#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    using namespace ledbuck;
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const CommandLine cl = ParseCommandLine(args);
    SystemClock clock;

    switch (cl.mode) {
    case CommandLine::Mode::Help:
        std::cout << HelpText();
        return kExitCompleted;
    case CommandLine::Mode::Version:
        std::cout << "ledbuck-calc (" LEDBUCK_TITLE ") " LEDBUCK_VERSION "\n";
        return kExitCompleted;
    case CommandLine::Mode::Usage:
        std::cerr << "ledbuck-calc: " << cl.error << "\nTry 'ledbuck-calc --help'.\n";
        return kExitUsage;
    case CommandLine::Mode::Jsonl:
        RunJsonLines(std::cin, std::cout, *cl.window, clock);
        return std::cout ? kExitCompleted : kExitFailed;
    case CommandLine::Mode::Single:
        break;
    }
    return RunSingleDesign(*cl.window, cl.texts, clock, std::cout, std::cerr);
}

/*
 * Runs the command line tool: parses the arguments, carries out the one mode they select and turns
 * the outcome into an exit status. Results go through a single OutputBuffer over standard output,
 * while complaints go to standard error and never mix with them. A mode that produced results ends
 * in Finish, which may replace its status, unless the output has already failed.
 */
#include "cached_clock.h"
#include "command_line.h"
#include "design_file.h"
#include "jsonl_runner.h"
#include "single_run.h"
#include "standard_streams.h"
#include "utf8_arguments.h"

#include <iostream>
#include <sstream>
#include <vector>

namespace {

using namespace ledbuck;

void Complain(std::string_view what, const std::string& why)
{
    std::cerr << "ledbuck-calc: " << what << ": " << why << '\n';
}

// Hands the rest of the output over and closes it: a failure there turns
// any status into kExitOutputFailed, as output was lost.
int Finish(OutputBuffer& out, int status)
{
    if (out.Finish())
        return status;
    Complain("write error", out.error());
    return kExitOutputFailed;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    StandardOutput standardOutput; // first, before anything can take its place
    OutputBuffer out(standardOutput);
    // The views in args point into these strings, so the vector must outlive args and stay
    // unchanged.
    const std::vector<std::string> utf8Args = Utf8Arguments(argc, argv);
    const std::vector<std::string_view> args(utf8Args.begin(), utf8Args.end());
    const CommandLine cl = ParseCommandLine(args);
    SystemClock clock;

    switch (cl.mode) {
    case CommandLine::Mode::Help:
        out.text() = HelpText();
        return Finish(out, kExitCompleted);
    case CommandLine::Mode::Version:
        out.text() = "ledbuck-calc (" LEDBUCK_TITLE ") " LEDBUCK_VERSION "\n";
        return Finish(out, kExitCompleted);
    case CommandLine::Mode::Usage:
        std::cerr << "ledbuck-calc: " << cl.error << "\nTry 'ledbuck-calc --help'.\n";
        // Nothing was put in out, so there is nothing to finish.
        return kExitUsage;
    case CommandLine::Mode::Jsonl: {
        StandardInput in;
        CachedClock cachedClock(clock);
        switch (RunJsonLines(in, out, *cl.window, cachedClock)) {
        case JsonlEnd::EndOfInput:
            return Finish(out, kExitCompleted);
        case JsonlEnd::WriteFailed:
            // Finish is left out, as the output has already failed and would be complained about
            // twice.
            Complain("write error", out.error());
            return kExitOutputFailed;
        case JsonlEnd::ReadFailed:
            Complain("read error", in.error());
            // Answers to the lines read before the failure are still handed over; if that fails
            // too, kExitOutputFailed replaces this status.
            return Finish(out, kExitInputFailed);
        }
        break;
    }
    case CommandLine::Mode::Design: {
        CachedClock cachedClock(clock);
        const int status = RunDesignFiles(cl.files, out, std::cerr, cachedClock);
        if (status == kExitOutputFailed) {
            Complain("write error", out.error());
            return status;
        }
        return Finish(out, status);
    }
    case CommandLine::Mode::Single: {
        std::ostringstream text;
        // The text is gathered in memory and reaches out only after the run, whatever its status.
        const int status =
            RunSingleDesign(*cl.window, cl.texts, clock, text, std::cerr, cl.suggest, cl.envelope, cl.losses);
        out.text() = std::move(text).str();
        return Finish(out, status);
    }
    }
    return kExitUsage;
}

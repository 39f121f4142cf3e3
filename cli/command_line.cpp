#include "command_line.h"

#include <vector>

namespace ledbuck {

namespace {

constexpr std::string_view kProductJoined = "--product=";

// The known options, and anything else shaped like a long option so that a
// misspelt one is not taken for a value; every other word is a value.
bool IsOption(std::string_view arg)
{
    if (arg == "-h" || arg == "--")
        return true;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return arg.size() > 2 && arg.starts_with("--") && isLetter(arg[2]);
}

CommandLine Usage(std::string error)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Usage;
    c.error = std::move(error);
    return c;
}

// -h or --help before "--", wherever it stands (also where a value would
// go): the help wins over anything wrong on the rest of the line.
bool AsksForHelp(std::span<const std::string_view> args)
{
    for (const std::string_view arg : args) {
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help")
            return true;
    }
    return false;
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    CommandLine c;
    c.window = &ProductWindows().front();
    if (AsksForHelp(args)) {
        c.mode = CommandLine::Mode::Help;
        return c;
    }
    bool jsonl = false;
    bool optionsEnded = false;
    std::vector<std::string_view> positional;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--version") {
            c.mode = CommandLine::Mode::Version;
            return c;
        } else if (arg == "--jsonl") {
            jsonl = true;
        } else if (arg == "--suggest") {
            c.suggest = true;
        } else if (arg == "--product" || arg.starts_with(kProductJoined)) {
            std::string_view name;
            if (arg == "--product") {
                if (i + 1 >= args.size())
                    return Usage("--product needs a product name");
                name = args[++i];
            } else {
                name = arg.substr(kProductJoined.size());
            }
            c.window = FindProductWindow(name);
            if (!c.window)
                return Usage("unknown product '" + std::string(name) + "'; expected RQ4860 or RQ4870/RQ4871");
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }

    if (jsonl) {
        if (!positional.empty())
            return Usage("--jsonl reads designs from standard input and takes no values");
        if (c.suggest)
            return Usage("--suggest is for single designs; --jsonl answers always have suggestions");
        c.mode = CommandLine::Mode::Jsonl;
        return c;
    }
    if (positional.size() < 3 || positional.size() > 4)
        return Usage("expected VIN VLED ILED [FDIM]");
    for (std::size_t i = 0; i < positional.size(); ++i)
        c.texts[i] = std::string(positional[i]);
    c.mode = CommandLine::Mode::Single;
    return c;
}

std::string HelpText()
{
    return R"(Usage: ledbuck-calc [--product RQ4860|RQ4870/RQ4871] [--suggest] VIN VLED ILED [FDIM]
       ledbuck-calc [--product ...] --jsonl

Designs a buck converter driving an LED string at constant current.

  VIN    maximum input voltage, volts
  VLED   maximum LED string voltage, volts
  ILED   LED current, amperes
  FDIM   dimming frequency, kilohertz (omitted: none)

Each value is read as typed into the calculator window's boxes, however
it starts ("-5", "-e1" and "-" are values); "--" ends the options.
On success prints the thirteen result captions, a blank line and the
dated record.

  --product NAME  the IC product (default RQ4860)
  --suggest       after the record, the design aids one "name: value" a
                  line (standard E96/E24 sense resistors, E12 inductor,
                  dimming contrast ratio) and a "warnings:" line
  --jsonl         read one JSON object a line from standard input,
                  {"product": "RQ4860", "texts": ["24", "12", "0.35", ""]},
                  and write one JSON result a line; a completed one has
                  "values", the results as numbers in SI units,
                  "suggestions", the design aids, and "warnings"
  -h, --help      show this help
  --version       show the version

Exit status: 0 completed, 1 a design rule is broken (its message on
standard error), 2 a value is not a number or the arithmetic failed,
3 standard output could not be written, 64 wrong usage, 74 standard
input could not be read.
)";
}

} // namespace ledbuck

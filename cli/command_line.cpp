/*
 * Turns the program's arguments into a CommandLine and builds the help text. ParseCommandLine
 * first looks for a request for help, then walks the words from left to right, sorting them into
 * options and values, and at the end checks which options may stand together before it sets the
 * mode. What is wrong comes back through Usage as a message; nothing is printed or calculated
 * here. The texts are copied into strings, so the result does not depend on the arguments staying
 * alive. The help draws on the same product and loss parameter tables as the parser.
 */
#include "command_line.h"

#include "json_text.h"
#include "value_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ledbuck {

namespace {

// Its length is also where the name begins in the joined form: "--product=RQ4860" leaves "RQ4860".
constexpr std::string_view kProductJoined = "--product=";

// The known options, and anything else shaped like a long option so that a
// misspelt one is not taken for a value; every other word is a value.
bool IsOption(std::string_view arg)
{
    // Both would fail the shape test below, "-h" for its single dash and "--" for its length, so
    // they are named here.
    if (arg == "-h" || arg == "--")
        return true;
    // Plain ASCII ranges: the answer does not depend on the locale, and a byte of a non-ASCII
    // character, negative where char is signed, is no letter.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The size is tested first, so that arg[2] exists. "--x" passes as an option, while "--1" and
    // "-e1" do not and become values.
    return arg.size() > 2 && arg.starts_with("--") && isLetter(arg[2]);
}

// Starts from a fresh CommandLine, so whatever was parsed before the error is dropped: the result
// has no product window, texts or requests, only the mode and the message.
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
        // Words after "--" are values, so "-- -h" passes "-h" on as a value and asks for nothing.
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help")
            return true;
    }
    return false;
}

} // namespace

// The order of the checks decides which message a line with several mistakes gets: first the words
// one by one from the left, then the rules of --design, then those of --jsonl, and last those of a
// single design.
CommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    CommandLine c;
    // The product when --product is absent; HelpText names the same first entry as the default.
    c.window = &ProductWindows().front();
    // Done before the loop, which therefore has no branch for -h or --help.
    if (AsksForHelp(args)) {
        c.mode = CommandLine::Mode::Help;
        return c;
    }
    bool jsonl = false;
    bool design = false;
    bool productGiven = false;
    bool optionsEnded = false;
    std::vector<std::string_view> positional;
    // Filled while the words are read but handed over only at the end, once it is known that the
    // mode takes it and that --vin-min was given.
    EnvelopeRequest envelope;
    bool lossesAsked = false;
    LossRequest losses;
    bool lossGiven = false;
    // One flag for each row of kEnvelopeOptions, under the same index, so that a repeated option
    // is found whichever of its two forms was used.
    std::array<bool, kEnvelopeOptions.size()> envelopeGiven{};
    std::optional<std::string_view> envelopeOption; // the first given
    const auto twice = [](std::string_view option) { return Usage(std::string(option) + " is given twice"); };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After "--" the shape no longer matters. Before it, a negative number such as "-5" lands
        // here as well, as it is not shaped like an option.
        if (optionsEnded || !IsOption(arg)) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--version") {
            // Ends the parsing at once: a mistake further left has already been reported, and
            // words further right are not looked at.
            c.mode = CommandLine::Mode::Version;
            return c;
        } else if (arg == "--jsonl") {
            // std::exchange sets the flag and returns its old value, so the test is true from the
            // second time on.
            if (std::exchange(jsonl, true))
                return twice(arg);
        } else if (arg == "--design") {
            if (std::exchange(design, true))
                return twice(arg);
        } else if (arg == "--suggest") {
            if (std::exchange(c.suggest, true))
                return twice(arg);
        } else if (arg == "--losses") {
            if (std::exchange(lossesAsked, true))
                return twice(arg);
        } else if (arg == "--loss" || arg.starts_with("--loss=")) {
            std::string_view setting;
            if (arg == "--loss") {
                if (i + 1 >= args.size())
                    return Usage("--loss needs KEY=VALUE");
                // The next word is taken whatever it looks like, even if it is shaped like an
                // option; ++i keeps the loop from reading it again.
                setting = args[++i];
            } else {
                setting = arg.substr(std::string_view("--loss=").size());
            }
            // The first equals sign divides key from number: "--loss=ambientC=40" gives the
            // setting "ambientC=40", then the key "ambientC" and the text "40". A second one would
            // stay in the text and fail as a number.
            const std::size_t equals = setting.find('=');
            if (equals == std::string_view::npos)
                return Usage("--loss needs KEY=VALUE, not '" + std::string(setting) + "'");
            const std::string_view key = setting.substr(0, equals);
            const std::string_view text = setting.substr(equals + 1);
            const LossParameterRow* row = FindLossParameter(key);
            if (!row)
                return Usage("--loss: unknown parameter '" + std::string(key) + "'");
            // The parameter's enumerator serves as the index into both values and texts, so the
            // number and its typed text stay together.
            const auto index = static_cast<std::size_t>(row->parameter);
            // Repeating --loss is allowed, repeating a key is not; a value already stored under
            // the key gives the repetition away.
            if (losses.values[index])
                return Usage("--loss " + std::string(key) + " is given twice");
            const std::optional<double> value = TextToNumber(text);
            if (!value)
                return Usage("--loss " + std::string(key) + " needs a number, not '" + std::string(text) + "'");
            losses.values[index] = *value;
            losses.texts[index] = std::string(text);
            lossGiven = true;
        } else if (const auto option = std::find_if(kEnvelopeOptions.begin(), kEnvelopeOptions.end(),
                                                    [arg](const EnvelopeOption& o) {
                                                        // The joined form counts only if an equals sign
                                                        // follows the name directly. "--vin-min=9" matches,
                                                        // but "--vin-minimum" has an "i" in that place and
                                                        // ends as an unknown option.
                                                        return arg == o.name
                                                            || (arg.starts_with(o.name) && arg.size() > o.name.size()
                                                                && arg[o.name.size()] == '=');
                                                    });
                   option != kEnvelopeOptions.end()) {
            const auto index = static_cast<std::size_t>(option - kEnvelopeOptions.begin());
            if (std::exchange(envelopeGiven[index], true))
                return twice(option->name);
            std::string_view text;
            if (arg == option->name) {
                if (i + 1 >= args.size())
                    return Usage(std::string(option->name) + " needs a number");
                text = args[++i];
            } else {
                // Skips the name and the equals sign. Nothing after the sign leaves an empty text,
                // which TextToNumber turns down.
                text = arg.substr(option->name.size() + 1);
            }
            // Read as the calculator window reads its boxes; the range is the
            // envelope's to check.
            const std::optional<double> value = TextToNumber(text);
            if (!value)
                return Usage(std::string(option->name) + " needs a number, not '" + std::string(text) + "'");
            // Remembers the first envelope option on the line, which the messages further down
            // name when the envelope does not fit the mode.
            if (!envelopeOption)
                envelopeOption = option->name;
            option->set(envelope.inputs, *value);
            envelope.texts[index] = std::string(text);
        } else if (arg == "--product" || arg.starts_with(kProductJoined)) {
            if (std::exchange(productGiven, true))
                return twice("--product");
            std::string_view name;
            if (arg == "--product") {
                if (i + 1 >= args.size())
                    return Usage("--product needs a product name");
                name = args[++i];
            } else {
                name = arg.substr(kProductJoined.size());
            }
            // Replaces the default. An unknown name gives null here, which does not leave this
            // function, since Usage builds its own result.
            c.window = FindProductWindow(name);
            if (!c.window)
                return Usage("unknown product '" + std::string(name) + "'; expected " + ProductNamesText());
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }

    // The modes are told apart only after the whole line is read, so the options may stand in any
    // order, before or after the values.
    if (design) {
        if (jsonl)
            return Usage("--design and --jsonl cannot be used together");
        if (productGiven)
            return Usage("--product is not for --design; a design file names its product");
        if (c.suggest)
            return Usage("--suggest is for single designs; --design answers always have suggestions");
        if (envelopeOption)
            return Usage(std::string(*envelopeOption)
                         + " is for single designs; a design file carries an \"envelope\" object");
        if (lossesAsked || lossGiven)
            return Usage(std::string(lossesAsked ? "--losses" : "--loss")
                         + " is for single designs; a design file carries a \"losses\" object");
        if (positional.empty())
            return Usage("--design needs at least one design FILE");
        // The words become paths as they stand; whether such a file exists shows only when it is
        // read.
        c.files.assign(positional.begin(), positional.end());
        c.mode = CommandLine::Mode::Design;
        return c;
    }
    if (jsonl) {
        if (!positional.empty())
            return Usage("--jsonl reads designs from standard input and takes no values");
        if (c.suggest)
            return Usage("--suggest is for single designs; --jsonl answers always have suggestions");
        if (envelopeOption)
            return Usage(std::string(*envelopeOption)
                         + " is for single designs; a --jsonl request carries an \"envelope\" object");
        if (lossesAsked || lossGiven)
            return Usage(std::string(lossesAsked ? "--losses" : "--loss")
                         + " is for single designs; a --jsonl request carries a \"losses\" object");
        c.mode = CommandLine::Mode::Jsonl;
        return c;
    }
    // The other envelope options mean nothing without the lower end of the input range: "--esr
    // 0.05 24 12 0.35" is answered with "--esr needs --vin-min".
    if (envelopeOption && !envelopeGiven[kVinMinOption])
        return Usage(std::string(*envelopeOption) + " needs " + std::string(kEnvelopeOptions[kVinMinOption].name));
    if (envelopeGiven[kVinMinOption])
        c.envelope = std::move(envelope);
    // Parameters alone do not switch the loss table on; the line has to ask for it with --losses.
    if (lossGiven && !lossesAsked)
        return Usage("--loss needs --losses");
    if (lossesAsked)
        c.losses = std::move(losses);
    // With three values the fourth text stays empty, which stands for no dimming. The texts are
    // not read as numbers here.
    if (positional.size() < 3 || positional.size() > 4)
        return Usage("expected VIN VLED ILED [FDIM]");
    for (std::size_t i = 0; i < positional.size(); ++i)
        c.texts[i] = std::string(positional[i]);
    c.mode = CommandLine::Mode::Single;
    return c;
}

namespace {

// The loss parameters as a table of the help: key, unit, defaults, range,
// from the parameter table itself.
// The products of one kind, "RQ4860" or "A, B".
std::string ProductsWith(bool externalMosfet)
{
    std::string names;
    for (const ProductWindow& p : ProductWindows())
        if (p.externalMosfet == externalMosfet)
            names.append(names.empty() ? "" : ", ").append(p.product);
    return names;
}

// One line for each row of kLossParameters, so a row added to the table appears in the help
// without a change here.
std::string LossParameterHelp()
{
    std::string text = "Loss parameters for --loss and \"losses\", SI units, each optional (the\n"
                       "defaults are typical figures for placeholder parts; give the datasheet's):\n"
                       "key: default for "
        + ProductsWith(true) + " / for " + ProductsWith(false) + "; range\n";
    for (const LossParameterRow& s : kLossParameters) {
        text.append("  ").append(s.key).append(": ");
        AppendJsonNumber(text, s.defaultWithMosfet);
        text.append(" / ");
        // A parameter that only an external MOSFET has shows "none" in place of the second
        // default.
        if (s.mosfetOnly)
            text.append("none");
        else
            AppendJsonNumber(text, s.defaultInternal);
        // A lower limit that is itself not allowed reads "above 0 to 5", one that is allowed "0 to
        // 5".
        text.append("; ").append(s.lowExclusive ? "above " : "");
        AppendJsonNumber(text, s.low);
        text.append(" to ");
        AppendJsonNumber(text, s.high);
        text.append("\n");
    }
    return text;
}

} // namespace

// The text is made of raw string literals with the product names set between them. A closing
// parenthesis followed directly by a double quote ends such a literal, so the wording must not
// contain that pair.
std::string HelpText()
{
    // Joined with bars, as the usage line shows a choice: "A|B".
    std::string products;
    for (const ProductWindow& p : ProductWindows())
        products.append(products.empty() ? "" : "|").append(p.product);
    const std::string first(ProductWindows().front().product);
    return "Usage: ledbuck-calc [--product " + products + R"(] [--suggest] [ENVELOPE] [LOSSES] VIN VLED ILED [FDIM]
       ledbuck-calc [--product ...] --jsonl
       ledbuck-calc --design FILE...

Designs a buck converter driving an LED string at constant current.

  VIN    maximum input voltage, volts
  VLED   maximum LED string voltage, volts
  ILED   LED current, amperes
  FDIM   dimming frequency, kilohertz (omitted: none)

Each value is read as typed into the calculator window's boxes, however
it starts ("-5", "-e1" and "-" are values); "--" ends the options.
On success prints the thirteen result captions, a blank line and the
dated record.

  --product NAME  the IC product (default )" + first + R"()
  --suggest       after the record, the design aids one "name: value" a
                  line (standard E96/E24 sense resistors, E12 inductor,
                  dimming contrast ratio) and a "warnings:" line
  --vin-min V     after the record (and the aids), the operating envelope
                  from V up to VIN: its summary one "name: value" a line
                  ("null" for a value that is none, such as the off-time
                  and ripple at Vin min when the switch is in dropout
                  there) and a "warnings:" line; with it, optionally,
                  --led-resistance OHM (the LED string's dynamic
                  resistance), --esr OHM (the output capacitor's),
                  --resistor-tolerance PERCENT and --threshold-tolerance
                  PERCENT (the sense resistor's and the sense threshold's),
                  each number read as the values are ("+40" is 40)
  --losses        after those, the losses by part and mechanism at VIN,
                  the junction temperatures and the efficiency, one
                  "name: value" a line (with --vin-min also the lowest
                  efficiency over the envelope), then the parameters used,
                  and their warnings on the "warnings:" line
  --loss KEY=VALUE  with --losses, a loss parameter in SI units
                  (ambientC, switchOnResistanceOhm, diodeKneeVoltageV,
                  ...; see the manual), repeatable for different keys
  --jsonl         read one JSON object a line from standard input,
                  {"product": ")" + first + R"(", "texts": ["24", "12", "0.35", ""]},
                  and write one JSON result a line; a completed one has
                  "values", the results as numbers in SI units,
                  "suggestions", the design aids, and "warnings"; a
                  request with "envelope": {"vinMinV": V, ...} also gets
                  "envelope", the operating envelope, whose points in
                  dropout have only "vinV" and "duty" and null for the
                  rest; a request with "losses": {KEY: VALUE, ...} (every
                  parameter optional, null for its default) also gets
                  "losses", the losses at VIN and, with an envelope, at
                  its points
  --design FILE...
                  for each design file (.ledbuck) in turn, the --jsonl
                  answer to the request it holds, one line each, worked
                  out afresh; a file that is not a design that can be
                  read gets {"file": FILE, "error": WHY} instead and the
                  others go on; saved results that differ from those
                  worked out now are named on standard error
  -h, --help      show this help
  --version       show the version

An option given twice is wrong usage.

Exit status: 0 completed, 1 a design rule is broken (its message on
standard error), 2 a value is not a number or the arithmetic failed,
3 standard output could not be written, 4 the design completed but has
no operating envelope or losses (printed as without --vin-min or
--losses, the reason on standard error), 64 wrong usage (an envelope
value or loss parameter out of its range included), 74 standard input
could not be read, or with --design a file was not a design that can be
read.

)" + LossParameterHelp();
}

} // namespace ledbuck

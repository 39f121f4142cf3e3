/*
 * Turns an envelope input error into a message for the command line, swapping the JSON member name
 * that opens the shared sentence for the option and its value.
 */
#include "envelope_options.h"

#include "json_text.h"

#include <algorithm>
#include <optional>

namespace ledbuck {

std::string EnvelopeOptionError(const EnvelopeRequest& request, EnvelopeError error, double vinMaxV)
{
    const std::string_view sentence = EnvelopeErrorText(error);
    const auto option = std::find_if(kEnvelopeOptions.begin(), kEnvelopeOptions.end(),
                                     [error](const EnvelopeOption& o) { return o.error == error; });
    // EnvelopeError::Design, for one, belongs to no option, so its sentence is returned unchanged.
    if (option == kEnvelopeOptions.end())
        return std::string(sentence);

    // The envelope's sentence names the input by its JSON member, its first
    // word; the rule follows.
    const std::string_view rule = sentence.substr(std::min(sentence.find(' ') + 1, sentence.size()));
    std::string text(option->name);
    text += ' ';
    // texts runs parallel to kEnvelopeOptions, so the option's position, 2 for "--esr", is also
    // its text's index; reordering either alone would quote the wrong value.
    const std::string& given = request.texts[static_cast<std::size_t>(option - kEnvelopeOptions.begin())];
    // Text as typed wins over the parsed number; with neither, only the unit follows the name.
    if (!given.empty())
        text += given;
    else if (const std::optional<double> value = option->get(request.inputs))
        AppendJsonNumber(text, *value);
    text.append(option->unit).append(": ").append(rule);
    if (error == EnvelopeError::VinMin) {
        text += ", ";
        AppendJsonNumber(text, vinMaxV);
        text += " V";
    }
    return text;
}

} // namespace ledbuck

/*
 * The label's numeric value indexes the name table, so the names must stay in the order of
 * ResultLabel.
 */
#include "result_labels.h"

#include <array>

namespace ledbuck {

std::string_view ResultLabelName(ResultLabel label)
{
    static constexpr std::array<std::string_view, kResultLabelCount> kNames = {
        "Label2", "Label3",  "Label4",  "Label8",  "Label9",  "Label5", "Label6",
        "Label12", "Label13", "Label14", "Label15", "Label10", "Label16",
    };
    return kNames[static_cast<std::size_t>(label)];
}

} // namespace ledbuck

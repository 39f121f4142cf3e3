#pragma once

// Designs worked out by hand, with every text a completed run shows for
// them, shared by the tests of the calculation run, the windows and
// ledbuck-calc. They are written once, in worked-examples.json, which the
// end-to-end scripts read as it is; worked_examples.cmake turns them into
// the constants kTypical, ... and kWorkedExamples below.

#include "result_labels.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ledbuck::examples {

struct WorkedExample {
    const char* name;
    std::array<const char*, 4> texts; // Text1 to Text4 as typed
    // In ResultLabel order, which is the order a run writes them in; the
    // time label's caption is TwoSecondClock's first reading (fake_clock.h).
    std::array<const char*, kResultLabelCount> captions;
    // The dated line (TwoSecondClock's second reading), the eight value
    // lines and the closing empty line.
    std::array<const char*, 10> record;
};

// Whether every text is given: a list in the JSON that is too short leaves
// the last places null.
constexpr bool IsComplete(const WorkedExample& e)
{
    const auto given = [](const auto& texts) {
        for (const char* t : texts)
            if (!t)
                return false;
        return true;
    };
    return e.name && given(e.texts) && given(e.captions) && given(e.record);
}

// The captions under the names of their labels, in writing order.
inline std::vector<std::pair<std::string, std::string>> LabelledCaptions(const WorkedExample& e)
{
    std::vector<std::pair<std::string, std::string>> captions;
    for (int i = 0; i < kResultLabelCount; ++i)
        captions.emplace_back(ResultLabelName(static_cast<ResultLabel>(i)), e.captions[static_cast<std::size_t>(i)]);
    return captions;
}

// The lines ledbuck-calc prints for a single design: the captions in
// writing order, an empty line, then the record.
inline std::vector<std::string> OutputLines(const WorkedExample& e)
{
    std::vector<std::string> lines(e.captions.begin(), e.captions.end());
    lines.emplace_back();
    lines.insert(lines.end(), e.record.begin(), e.record.end());
    return lines;
}

} // namespace ledbuck::examples

#include "worked_examples_data.h" // generated in the build tree

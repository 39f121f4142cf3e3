#pragma once

// Designs worked out by hand, with every text a completed run shows for
// them, shared by the tests of the calculation run, the windows and
// ledbuck-calc. They are written once, in worked-examples.json, which the
// end-to-end scripts read as it is; worked_examples.cmake turns them into
// the constants kTypical, ... and kWorkedExamples below.

#include "calculator_view.h"

#include <array>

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

} // namespace ledbuck::examples

#include "worked_examples_data.h" // generated in the build tree

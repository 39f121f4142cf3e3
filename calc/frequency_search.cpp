#include "frequency_search.h"

#include <algorithm>
#include <cmath>

namespace ledbuck {

namespace {

// Counts down from start; the loop body is the reference's, so the accepted
// frequency and the Ton/Toff bits agree whenever no frequency above start
// would have been accepted.
FrequencySearchResult CountDownFrom(double start, double duty, const SwitchTiming& t)
{
    FrequencySearchResult r{start, 0, 0, false};
    while (r.fsw >= t.lowestFrequencyHz) {
        r.ton = duty / r.fsw;
        r.toff = 1 / r.fsw - r.ton;
        if (t.Meets(r.ton, r.toff)) {
            r.fsw = r.fsw - t.reportedBelowAcceptedHz;
            r.accepted = true;
            return r;
        }
        r.fsw = r.fsw - 1;
    }
    return r;
}

} // namespace

FrequencySearchResult SearchFrequencyLiteral(double duty, const SwitchTiming& t)
{
    return CountDownFrom(t.highestFrequencyHz, duty, t);
}

FrequencySearchResult SearchFrequency(double duty, const SwitchTiming& t)
{
    // Ton >= the minimum on-time holds up to duty / minimum on-time, Toff >=
    // the minimum off-time up to (1 - duty) / minimum off-time. Computed Ton and Toff differ from the
    // exact quotients by a few ulps, far less than a hertz at these
    // frequencies, so starting 3 Hz above the bound cannot skip a frequency
    // the literal loop would accept. The bound stays a double and is clamped
    // before any conversion: duty may be negative or huge, the quotients
    // infinite.
    double bound = std::min({t.highestFrequencyHz, duty / t.minOnTimeS, (1 - duty) / t.minOffTimeS});
    bound = std::clamp(bound, t.lowestFrequencyHz, t.highestFrequencyHz);
    constexpr double kStartAboveBound = 3; // hertz
    const double start = std::min(std::floor(bound) + kStartAboveBound, t.highestFrequencyHz);
    return CountDownFrom(start, duty, t);
}

} // namespace ledbuck

#include "frequency_search.h"

#include <algorithm>
#include <cmath>

namespace ledbuck {

namespace {

// Counts down from start; the loop body is the reference's, so the accepted
// frequency and the Ton/Toff bits agree whenever no frequency above start
// would have been accepted.
FrequencySearchResult CountDownFrom(double start, double duty)
{
    FrequencySearchResult r{start, 0, 0, false};
    while (r.fsw >= kLowestFrequency) {
        r.ton = duty / r.fsw;
        r.toff = 1 / r.fsw - r.ton;
        if (MeetsMinimumTimes(r.ton, r.toff)) {
            r.fsw = r.fsw - kReportedBelowAccepted;
            r.accepted = true;
            return r;
        }
        r.fsw = r.fsw - 1;
    }
    return r;
}

} // namespace

FrequencySearchResult SearchFrequencyLiteral(double duty)
{
    return CountDownFrom(kHighestFrequency, duty);
}

FrequencySearchResult SearchFrequency(double duty)
{
    // Ton >= kMinOnTime holds up to duty / kMinOnTime and Toff >= kMinOffTime
    // up to (1 - duty) / kMinOffTime. Computed Ton and Toff differ from the
    // exact quotients by a few ulps, far less than a hertz at these
    // frequencies, so starting 3 Hz above the bound cannot skip a frequency
    // the literal loop would accept. The bound stays a double and is clamped
    // before any conversion: duty may be negative or huge, the quotients
    // infinite.
    double bound = std::min({kHighestFrequency, duty / kMinOnTime, (1 - duty) / kMinOffTime});
    bound = std::clamp(bound, kLowestFrequency, kHighestFrequency);
    constexpr double kStartAboveBound = 3; // hertz
    const double start = std::min(std::floor(bound) + kStartAboveBound, kHighestFrequency);
    return CountDownFrom(start, duty);
}

} // namespace ledbuck

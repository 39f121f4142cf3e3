#pragma once

namespace ledbuck {

// Result of the switching-frequency search at a given duty cycle.
struct FrequencySearchResult {
    double fsw;  // hertz; 20000 below the accepted frequency, or 24999 if none qualified
    double ton;  // seconds; at the accepted frequency (at 25000 Hz if none qualified)
    double toff; // seconds; likewise
    bool accepted = false; // a frequency met both minimum times
};

// Switch limits: minimum on-time and minimum off-time, seconds.
inline constexpr double kMinOnTime = 1.5e-6;
inline constexpr double kMinOffTime = 1.2e-6;
inline constexpr double kHighestFrequency = 250000; // hertz
inline constexpr double kLowestFrequency = 25000;   // hertz
// The search reports this much below the frequency it accepted, hertz.
inline constexpr double kReportedBelowAccepted = 20000;

// The acceptance test of the search, both bounds inclusive. The search keeps
// the times of the frequency it accepted, or those of 25000 Hz, which fail
// this test, when it accepted none: so the test on the kept times also tells
// afterwards whether a frequency was accepted.
constexpr bool MeetsMinimumTimes(double ton, double toff)
{
    return ton >= kMinOnTime && toff >= kMinOffTime;
}

// The search as a literal countdown from 250000 Hz in 1 Hz steps: up to
// 225001 tries. Kept as the reference the fast search is proven against.
FrequencySearchResult SearchFrequencyLiteral(double duty);

// Same result, bit for bit, starting just above the real-valued bound instead
// of at 250000 Hz. duty must be finite.
FrequencySearchResult SearchFrequency(double duty);

} // namespace ledbuck

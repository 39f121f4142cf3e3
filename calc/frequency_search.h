#pragma once

namespace ledbuck {

// What a product's switch can do, and how the search for its switching
// frequency goes: seconds and hertz.
struct SwitchTiming {
    double minOnTimeS;
    double minOffTimeS;
    double highestFrequencyHz;      // the search counts down from here
    double lowestFrequencyHz;       // down to here, inclusive
    double reportedBelowAcceptedHz; // the search reports this much below the frequency it accepted

    // The acceptance test of the search, both bounds inclusive. The search
    // keeps the times of the frequency it accepted, or those of the lowest
    // frequency, which fail this test, when it accepted none: so the test
    // on the kept times also tells afterwards whether one was accepted.
    constexpr bool Meets(double ton, double toff) const { return ton >= minOnTimeS && toff >= minOffTimeS; }
};

// Result of the switching-frequency search at a given duty cycle.
struct FrequencySearchResult {
    double fsw;  // hertz; reportedBelowAcceptedHz below the accepted frequency, or one below the lowest if none
    double ton;  // seconds; at the accepted frequency (at the lowest if none qualified)
    double toff; // seconds; likewise
    bool accepted = false; // a frequency met both minimum times
};

// The search as a literal countdown from the highest frequency in 1 Hz
// steps: for 250 kHz down to 25 kHz up to 225001 tries. Kept as the
// reference the fast search is proven against.
FrequencySearchResult SearchFrequencyLiteral(double duty, const SwitchTiming& timing);

// Same result, bit for bit, starting just above the real-valued bound instead
// of at the highest frequency. duty must be finite.
FrequencySearchResult SearchFrequency(double duty, const SwitchTiming& timing);

} // namespace ledbuck

#pragma once

namespace ledbuck {

// The dimming-frequency entry as the caller found it.
struct DimmingInput {
    enum class Kind {
        Empty,      // the text is the empty string
        Number,     // the text converts; value is in kilohertz
        NotANumber, // any other text, blanks only included
    };

    Kind kind = Kind::Empty;
    double kilohertz = 0; // meaningful for Number only

    static DimmingInput Empty() { return {}; }
    static DimmingInput Number(double kHz) { return {Kind::Number, kHz}; }
    static DimmingInput NotANumber() { return {Kind::NotANumber, 0}; }
};

} // namespace ledbuck

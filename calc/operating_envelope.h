#pragma once

#include "design.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ledbuck {

// What the operating envelope needs of a completed design, SI units.
struct EnvelopeDesign {
    double vinMaxV;              // the maximum input voltage the design was made for
    double vledV;                // maximum LED string voltage
    double iledA;                // LED current
    double switchingFrequencyHz; // 20000 Hz below the accepted frequency, as shown
    double outputCapacitanceF;
    double inductorH;            // the E12 inductor of the design aids
    double senseResistorOhm;     // the E96 sense resistor of the design aids
    SwitchTiming timing;         // of the design's product
};

// The envelope's view of a design: its results at full precision and the
// parts of its design aids. None unless the design completed and its aids
// have an E12 inductor and an E96 sense resistor.
std::optional<EnvelopeDesign> EnvelopeDesignOf(const Design& design);

// The envelope's own inputs. Optional ones are left out of the results that
// need them.
struct EnvelopeInputs {
    double vinMinV = 0;                              // 0 < vinMinV <= vinMaxV
    std::optional<double> ledDynamicResistanceOhm = std::nullopt; // r_D of the whole string, > 0
    double coutEsrOhm = 0;                           // >= 0
    std::optional<double> senseResistorTolerancePercent = std::nullopt;  // 0 to 50
    std::optional<double> senseThresholdTolerancePercent = std::nullopt; // 0 to 50; the current range needs both
};

// The switch at one input voltage. At a duty of 1 or more the converter is
// in dropout: the switch stays on, there is no switching cycle, and every
// quantity of the cycle is none; only the input voltage and the duty remain.
struct EnvelopePoint {
    double vinV;
    double duty;                              // (VLED + 0.75) / (vin + 0.5)
    std::optional<double> onTimeS;            // duty / f
    std::optional<double> offTimeS;           // (1 - duty) / f
    std::optional<double> rippleA;            // peak-to-peak, VLED x off-time / L
    std::optional<double> peakCurrentA;       // Iled + ripple / 2
    std::optional<double> inductorRmsA;       // sqrt(Iled^2 + ripple^2 / 12)
    std::optional<double> inputCapacitorRmsA; // Iled sqrt(D (1 - D)); none with D outside 0..1

    bool inDropout() const { return duty >= 1; }
};

inline constexpr std::size_t kEnvelopePointCount = 21;

enum class EnvelopeWarning {
    DropoutAtVinMin,            // the duty at Vin min reaches 1
    OffTimeBelowMinimumAtVinMin,
    OnTimeBelowMinimumAtVinMax,
    NoFrequencyForRange,        // no frequency of the search's band meets both minimum times over the range
};

std::string_view EnvelopeWarningName(EnvelopeWarning warning);

struct OperatingEnvelope {
    double dutyAtVinMin;
    double dutyAtVinMax;
    double onTimeAtVinMaxS;
    std::optional<double> offTimeAtVinMinS; // none in dropout at Vin min
    std::optional<double> rippleAtVinMinA;  // likewise
    double rippleAtVinMaxA;
    double peakCurrentMaxA;  // at Vin max, where the off-time and so the ripple is largest
    double inductorRmsMaxA;  // likewise
    std::optional<double> inputCapacitorRmsMaxA; // over the range: Iled / 2 where the duty passes 0.5
    std::optional<double> vinMinForOffTimeV;     // lowest Vin with the minimum off-time at f
    std::optional<double> rangeFrequencyHz;      // highest frequency meeting both minimums over the range
    std::optional<double> rangeInductorE12H;     // the E12 inductor for it
    std::optional<double> ledRippleA;            // peak-to-peak in the LEDs at Vin max; needs r_D
    std::optional<double> ledCurrentMinA;        // with both tolerances
    std::optional<double> ledCurrentMaxA;
    SwitchTiming timing;                         // the product's, which the warnings quote
    double switchingFrequencyHz;                 // the f everything was worked out at
    double inductorH;                            // the L likewise
    std::array<EnvelopePoint, kEnvelopePointCount> points; // Vin min to Vin max, evenly spaced
    std::vector<EnvelopeWarning> warnings;                 // in the order of EnvelopeWarning
};

// Why an envelope could not be worked out. The input kinds name the member
// of EnvelopeInputs that is out of its range.
enum class EnvelopeError {
    None,
    VinMin,
    LedDynamicResistance,
    CoutEsr,
    SenseResistorTolerance,
    SenseThresholdTolerance,
    Design, // the design gives no positive finite frequency, capacitor, inductor or resistor
};

// A short English sentence naming what is wrong, for ledbuck-calc's answers.
std::string_view EnvelopeErrorText(EnvelopeError error);

struct EnvelopeResult {
    EnvelopeError error = EnvelopeError::None;
    std::optional<OperatingEnvelope> envelope; // present exactly when error is None
};

// Checks the inputs, then works every quantity out in doubles, each formula
// in the order written in the comments above.
EnvelopeResult ComputeOperatingEnvelope(const EnvelopeDesign& design, const EnvelopeInputs& inputs);

// The switch at one input voltage, for design.switchingFrequencyHz and
// design.inductorH.
EnvelopePoint EnvelopePointAt(const EnvelopeDesign& design, double vinV);

// The summary's results, in the order of ledbuck-calc's "envelope" object
// before "points", and a point's; design_fields.h names each.
inline constexpr std::size_t kEnvelopeSummaryCount = 17;
inline constexpr std::size_t kEnvelopePointFieldCount = 8;

// The input voltages, from the lowest to the highest, at which the design's
// switch meets both minimum times at its frequency: the off-time needs at
// least vinMinForOffTimeV, the on-time at most (VLED + 0.75) / (minimum
// on-time x f) - 0.5. low > high when none does.
struct VinInterval {
    double low;
    double high;
};
VinInterval RegulatingVinInterval(const EnvelopeDesign& design);

} // namespace ledbuck

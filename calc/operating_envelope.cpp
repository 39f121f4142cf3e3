/*
 * Evaluates a finished design across an input voltage range instead of at a single voltage.
 * ComputeOperatingEnvelope checks its input, fills evenly spaced points through EnvelopePointAt,
 * then reads the extremes off the first and last points and derives frequency limits, LED current
 * spread and warnings from them. That shortcut relies on the duty falling steadily as the input
 * voltage rises. RegulatingVinInterval answers the reverse question, which input voltages the
 * minimum times allow, and needs no points.
 */
#include "operating_envelope.h"

#include "calculate_design.h"
#include "design_aids.h"
#include "design.h"
#include "e_series.h"
#include "frequency_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ledbuck {

namespace {

// Also keeps the divisor 1 - tR in the LED current limits at 0.5 or more.
constexpr double kLargestTolerancePercent = 50;
// The input-capacitor current is largest, Iled / 2, at this duty.
constexpr double kWorstInputCapacitorDuty = 0.5;

bool PositiveFinite(double x) { return std::isfinite(x) && x > 0; }

// A missing tolerance passes; the LED current limits are then simply left out.
bool Tolerance(const std::optional<double>& percent)
{
    return !percent || (std::isfinite(*percent) && *percent >= 0 && *percent <= kLargestTolerancePercent);
}

// Reports the first failure only. The design comes first because the Vin min test compares against
// its Vin max. Conditions are written so that NaN fails them.
EnvelopeError Check(const EnvelopeDesign& d, const EnvelopeInputs& in)
{
    if (!PositiveFinite(d.switchingFrequencyHz) || !PositiveFinite(d.outputCapacitanceF)
        || !PositiveFinite(d.inductorH) || !PositiveFinite(d.senseResistorOhm) || !std::isfinite(d.vledV)
        || !PositiveFinite(d.iledA) || !std::isfinite(d.vinMaxV) || !(DutyCycle(d.vledV, d.vinMaxV) < 1))
        return EnvelopeError::Design;
    // Vin min may equal Vin max; the step is then 0 and the points coincide.
    if (!(std::isfinite(in.vinMinV) && in.vinMinV > 0 && in.vinMinV <= d.vinMaxV))
        return EnvelopeError::VinMin;
    if (in.ledDynamicResistanceOhm && !PositiveFinite(*in.ledDynamicResistanceOhm))
        return EnvelopeError::LedDynamicResistance;
    if (!(std::isfinite(in.coutEsrOhm) && in.coutEsrOhm >= 0))
        return EnvelopeError::CoutEsr;
    if (!Tolerance(in.senseResistorTolerancePercent))
        return EnvelopeError::SenseResistorTolerance;
    if (!Tolerance(in.senseThresholdTolerancePercent))
        return EnvelopeError::SenseThresholdTolerance;
    return EnvelopeError::None;
}

// Iled sqrt(D (1 - D)), none with D outside 0..1.
std::optional<double> InputCapacitorRms(double iled, double duty)
{
    if (!(duty >= 0 && duty <= 1))
        return std::nullopt;
    // For 1 A at a duty of 0.2 this is sqrt(0.16) = 0.4 A.
    return iled * std::sqrt(duty * (1 - duty));
}

// Ripple in the LEDs: the inductor ripple split between the output
// capacitor, Z_C = ESR + 1 / (j 2 pi f C) = ESR - j X, and the string's r_D
// in parallel with it, ripple |Z_C| / |Z_C + r_D|. Worked out in reals, so
// that every library gives the same double.
double LedRipple(double ripple, double f, double c, double esr, double rD)
{
    const double reactance = 1 / (2 * std::numbers::pi * f * c); // ohms
    // With 100 kHz, 1 uF, no ESR and r_D of 2 ohms, the reactance is 1.59 ohms and the LEDs see
    // 1.59 / 2.56 = 0.62 of the ripple.
    return ripple * std::hypot(esr, reactance) / std::hypot(esr + rD, reactance);
}

} // namespace

// Takes the standard E12 and E96 parts rather than calculated ideal values, so the envelope
// describes the circuit as it would be built.
std::optional<EnvelopeDesign> EnvelopeDesignOf(const Design& design)
{
    const DesignAids& aids = design.aids;
    if (!design.completed() || !aids.inductorE12 || !aids.senseE96)
        return std::nullopt;
    return EnvelopeDesign{
        .vinMaxV = design.targets.vin,
        .vledV = design.targets.vled,
        .iledA = design.targets.iled,
        .switchingFrequencyHz = design.switchingFrequencyHz,
        .outputCapacitanceF = design.outputCapacitanceF,
        .inductorH = aids.inductorE12->inductance,
        .senseResistorOhm = aids.senseE96->resistance,
        .timing = design.product ? design.product->timing : SwitchTiming{},
    };
}

std::string_view EnvelopeWarningName(EnvelopeWarning warning)
{
    switch (warning) {
    case EnvelopeWarning::DropoutAtVinMin: return "dropoutAtVinMin";
    case EnvelopeWarning::OffTimeBelowMinimumAtVinMin: return "offTimeBelowMinimumAtVinMin";
    case EnvelopeWarning::OnTimeBelowMinimumAtVinMax: return "onTimeBelowMinimumAtVinMax";
    case EnvelopeWarning::NoFrequencyForRange: return "noFrequencyForRange";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknownWarning";
}

std::string_view EnvelopeErrorText(EnvelopeError error)
{
    switch (error) {
    case EnvelopeError::None: return "no error";
    case EnvelopeError::VinMin: return "vinMinV must be above 0 and at most the maximum input voltage";
    case EnvelopeError::LedDynamicResistance: return "ledDynamicResistanceOhm must be above 0";
    case EnvelopeError::CoutEsr: return "coutEsrOhm must be 0 or more";
    case EnvelopeError::SenseResistorTolerance: return "senseResistorTolerancePercent must be from 0 to 50";
    case EnvelopeError::SenseThresholdTolerance: return "senseThresholdTolerancePercent must be from 0 to 50";
    case EnvelopeError::Design: return "the design has no inductor, sense resistor or output capacitor to work with";
    }
    return "unknown error";
}

EnvelopePoint EnvelopePointAt(const EnvelopeDesign& d, double vinV)
{
    EnvelopePoint p{};
    p.vinV = vinV;
    p.duty = DutyCycle(d.vledV, vinV);
    // In dropout there is no switching cycle, so times and currents stay none and only the voltage
    // and duty are filled in.
    if (p.inDropout())
        return p;
    const double offTime = OffTime(p.duty, d.switchingFrequencyHz);
    const double ripple = InductorRipple(d.vledV, offTime, d.inductorH);
    p.onTimeS = OnTime(p.duty, d.switchingFrequencyHz);
    p.offTimeS = offTime;
    p.rippleA = ripple;
    p.peakCurrentA = RipplePeak(d.iledA, ripple);
    p.inductorRmsA = RippleRms(d.iledA, ripple);
    p.inputCapacitorRmsA = InputCapacitorRms(d.iledA, p.duty);
    return p;
}

EnvelopeResult ComputeOperatingEnvelope(const EnvelopeDesign& d, const EnvelopeInputs& in)
{
    // Must precede the arithmetic: later lines divide by checked values and dereference figures
    // that exist only when the duty at Vin max is below 1.
    if (const EnvelopeError error = Check(d, in); error != EnvelopeError::None)
        return {error, std::nullopt};

    const double f = d.switchingFrequencyHz;
    OperatingEnvelope e{};
    e.switchingFrequencyHz = f;
    e.timing = d.timing;
    e.inductorH = d.inductorH;

    // Evenly spaced steps from Vin min; the last point is Vin max itself, not
    // the sum of the steps.
    const std::size_t last = kEnvelopePointCount - 1;
    const double step = (d.vinMaxV - in.vinMinV) / static_cast<double>(last);
    for (std::size_t i = 0; i < last; ++i)
        e.points[i] = EnvelopePointAt(d, in.vinMinV + static_cast<double>(i) * step);
    e.points[last] = EnvelopePointAt(d, d.vinMaxV);
    const EnvelopePoint& low = e.points.front();
    const EnvelopePoint& high = e.points.back();

    e.dutyAtVinMin = low.duty;
    e.dutyAtVinMax = high.duty;
    // A completed design steps down at Vin max, so the highest point is never
    // in dropout; the lowest may be.
    e.onTimeAtVinMaxS = *high.onTimeS;
    // Copied as optionals, since the lowest point may be in dropout and have neither figure.
    e.offTimeAtVinMinS = low.offTimeS;
    e.rippleAtVinMinA = low.rippleA;
    e.rippleAtVinMaxA = *high.rippleA;
    // The duty is lowest at Vin max, so the off-time and with it the ripple are longest and
    // largest there. That makes this point's peak and RMS currents the maxima of the range.
    e.peakCurrentMaxA = *high.peakCurrentA;
    e.inductorRmsMaxA = *high.inductorRmsA;

    // The duty falls as the input voltage rises: the range holds the duties
    // from the one at Vin max up to the one at Vin min.
    if (high.duty <= kWorstInputCapacitorDuty && kWorstInputCapacitorDuty <= low.duty)
        e.inputCapacitorRmsMaxA = d.iledA / 2;
    else if (low.inputCapacitorRmsA && high.inputCapacitorRmsA)
        e.inputCapacitorRmsMaxA = std::max(*low.inputCapacitorRmsA, *high.inputCapacitorRmsA);
    else
        e.inputCapacitorRmsMaxA = low.inputCapacitorRmsA ? low.inputCapacitorRmsA : high.inputCapacitorRmsA;

    // Off-time (1 - D) / f reaches the minimum where D = 1 - minimum x f.
    const SwitchTiming& t = d.timing;
    // The minimum off-time as a share of the period: 0.5 us at 100 kHz is 0.05, which allows a
    // duty of up to 0.95. At a share of 1 or more no input voltage leaves enough off-time, and the
    // limit stays none.
    const double offTimeShare = t.minOffTimeS * f;
    if (offTimeShare < 1)
        e.vinMinForOffTimeV = DutyNumerator(d.vledV) / (1 - offTimeShare) - kDiodeDropVolts;

    // Off-time is shortest at Vin min and on-time at Vin max, so each end sets its own ceiling.
    // Duties of 0.8 and 0.1 with 0.5 us minimum times give 400 kHz and 200 kHz, and the lower one
    // counts. Dropout at Vin min makes the first term zero or negative, which fails any positive
    // lowest frequency.
    const double rangeFrequency =
        std::min({(1 - low.duty) / t.minOffTimeS, high.duty / t.minOnTimeS, t.highestFrequencyHz});
    if (rangeFrequency >= t.lowestFrequencyHz) {
        e.rangeFrequencyHz = rangeFrequency;
        // Sized at Vin max, where the long off-time demands the most inductance for the same
        // ripple.
        const double rangeInductance =
            InductanceForRipple(OffTime(high.duty, rangeFrequency), d.vledV, kRippleFraction, d.iledA);
        e.rangeInductorE12H = PreferredValueAtOrAbove(kE12, rangeInductance);
    }

    // Uses the ripple at Vin max, the largest of the range.
    if (in.ledDynamicResistanceOhm)
        e.ledRippleA = LedRipple(e.rippleAtVinMaxA, f, d.outputCapacitanceF, in.coutEsrOhm, *in.ledDynamicResistanceOhm);

    // Both tolerances are needed; with only one given, the limits stay none.
    if (in.senseResistorTolerancePercent && in.senseThresholdTolerancePercent) {
        const double tR = *in.senseResistorTolerancePercent / kPercent;
        const double tV = *in.senseThresholdTolerancePercent / kPercent;
        const double r = d.senseResistorOhm;
        // Each limit pairs the worst cases: low threshold with high resistance, then the opposite.
        // With 5 % on the threshold and 1 % on the resistor, the factors are 0.95 / 1.01 = 0.94
        // and 1.05 / 0.99 = 1.06.
        e.ledCurrentMinA = kSenseVolts * (1 - tV) / (r * (1 + tR));
        e.ledCurrentMaxA = kSenseVolts * (1 + tV) / (r * (1 - tR));
    }

    // Dropout is tested first because such a point has no off-time to dereference in the next
    // test.
    if (low.duty >= 1)
        e.warnings.push_back(EnvelopeWarning::DropoutAtVinMin);
    else if (*low.offTimeS < t.minOffTimeS)
        e.warnings.push_back(EnvelopeWarning::OffTimeBelowMinimumAtVinMin);
    if (e.onTimeAtVinMaxS < t.minOnTimeS)
        e.warnings.push_back(EnvelopeWarning::OnTimeBelowMinimumAtVinMax);
    if (!e.rangeFrequencyHz)
        e.warnings.push_back(EnvelopeWarning::NoFrequencyForRange);
    return {EnvelopeError::None, std::move(e)};
}

// The low end is where the off-time shrinks to its minimum, the high end where the on-time does.
// The design's own Vin max plays no part.
VinInterval RegulatingVinInterval(const EnvelopeDesign& d)
{
    const double f = d.switchingFrequencyHz;
    const double offTimeShare = d.timing.minOffTimeS * f;
    // Infinity as the low end marks a frequency whose period cannot hold the minimum off-time, so
    // no finite voltage lies in the interval.
    const double low = offTimeShare < 1 ? DutyNumerator(d.vledV) / (1 - offTimeShare) - kDiodeDropVolts
                                        : std::numeric_limits<double>::infinity();
    // Solves duty = minimum on-time x f for the input voltage. With 0.5 us at 100 kHz the duty is
    // 0.05, so Vin plus the diode drop is 20 times the duty numerator.
    const double high = DutyNumerator(d.vledV) / (d.timing.minOnTimeS * f) - kDiodeDropVolts;
    return {low, high};
}

} // namespace ledbuck

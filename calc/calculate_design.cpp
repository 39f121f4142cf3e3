/*
 * Works out a design from Vin, Vled, Iled and a dimming input, writing each result into the
 * caller's DesignVariables as it goes. CalculateDesign fixes the frequency search and calls
 * CalculateDesignWith, which supplies a trace and calls CalculateDesignTraced, where the steps
 * run. Their order matters, since later steps read fields that earlier ones stored. A run that
 * stops early leaves the fields of later steps as the caller passed them, and the trace tells how
 * far it got.
 */
#include "calculate_design.h"

#include "rating_tables.h"
#include "round_to_decimals.h"

#include <cmath>

namespace ledbuck {

namespace {

// Fdim without a dimming entry, in hertz like the field: 0.2 Hz, not kHz.
constexpr double kDefaultDimmingHertz = 0.2;
constexpr double kMicrohenriesPerHenry = 1e6;

} // namespace

double RippleRms(double iled, double ripple) { return std::sqrt(RippleRmsSquared(iled, ripple)); }

std::string_view FailedStepDescription(FailedStep step)
{
    // There is no default label, so a compiler can warn about an enumerator without a text; the
    // return after the switch serves values outside the enumeration. The formulas are plain text
    // and must be kept in step with the calculation by hand.
    switch (step) {
    case FailedStep::None: return "no failure";
    case FailedStep::DutyCycle: return "duty cycle (VLED + 0.75) / (VIN + 0.5) is not finite";
    case FailedStep::DimmingText: return "dimming frequency is not a number";
    case FailedStep::DimmingFrequency: return "dimming frequency in hertz overflows";
    case FailedStep::Inductance: return "inductance Toff * VLED / (0.5 * ILED) is not finite";
    case FailedStep::DutyMin: return "minimum dimming duty is not finite";
    case FailedStep::InductanceRounding: return "inductance in microhenries overflows";
    case FailedStep::DutyMinRounding: return "minimum dimming duty rounding overflows";
    case FailedStep::FrequencyRounding: return "switching frequency rounding overflows";
    case FailedStep::SensePower: return "sense resistor power ILED * 0.25 * duty is not finite";
    case FailedStep::PeakCurrent: return "peak current 1.25 * ILED overflows";
    }
    return "unknown failure";
}

DesignOutcome CalculateDesign(const ProductWindow& product, DesignVariables& dv, DimmingInput dimming,
                              FailedStep* failedStep)
{
    return CalculateDesignWith(SearchFrequency, product, dv, dimming, failedStep);
}

DesignOutcome CalculateDesignWith(FrequencySearchFunction search, const ProductWindow& product,
                                  DesignVariables& dv, DimmingInput dimming, FailedStep* failedStep)
{
    CalculationTrace trace;
    const DesignOutcome o = CalculateDesignTraced(search, product, dv, dimming, trace);
    // The caller may pass null. After any outcome but Failed the step stored here is None.
    if (failedStep)
        *failedStep = trace.failedStep;
    return o;
}

DesignOutcome CalculateDesignTraced(FrequencySearchFunction search, const ProductWindow& product,
                                    DesignVariables& dv, DimmingInput dimming, CalculationTrace& trace)
{
    FailedStep& failed = trace.failedStep;
    // Clears what an earlier run left in a reused trace; dv gets no such reset.
    failed = FailedStep::None;
    trace.written = CalculatedFields::None;
    trace.search.reset();
    // Stores the step's result and tells whether it is finite.
    const auto set = [&failed](double& field, double value, FailedStep step) {
        // Stored before the check, so after a failure the field holds the infinity or NaN itself.
        field = value;
        if (std::isfinite(value))
            return true;
        failed = step;
        return false;
    };
    // Overwrites rather than accumulates, so trace.written names the last stage entered. It is
    // called before the stage's first write, so a stage that fails midway counts as entered.
    const auto reached = [&trace](CalculatedFields stage) { trace.written = stage; };

    if (dv.Vin > product.limits.maxInputVolts)
        return DesignOutcome::InputVoltageTooHigh;

    reached(CalculatedFields::Duty);
    if (!set(dv.Duty, DutyCycle(dv.Vled, dv.Vin),
             FailedStep::DutyCycle))
        return DesignOutcome::Failed;
    // With VLED 12 V and VIN 12 V the duty is 12.75 / 12.5 = 1.02, which ends here.
    if (dv.Duty >= 1)
        return DesignOutcome::NotStepDown;

    switch (dimming.kind) {
    case DimmingInput::Kind::Empty:
        reached(CalculatedFields::DimmingHertz);
        dv.Fdim = kDefaultDimmingHertz;
        break;
    case DimmingInput::Kind::NotANumber:
        failed = FailedStep::DimmingText;
        return DesignOutcome::Failed;
    case DimmingInput::Kind::Number:
        if (dimming.kilohertz > product.limits.maxDimmingKilohertz)
            return DesignOutcome::DimmingTooHigh;
        reached(CalculatedFields::DimmingHertz);
        if (!set(dv.Fdim, dimming.kilohertz * kHertzPerKilohertz, FailedStep::DimmingFrequency))
            return DesignOutcome::Failed;
        break;
    }

    reached(CalculatedFields::Search);
    dv.Ripple = kRippleFraction;

    // The result lives in the trace and keeps the frequency in hertz, even after dv.Fsw is
    // converted below.
    const FrequencySearchResult& found = trace.search.emplace(search(dv.Duty, product.timing));
    dv.Fsw = found.fsw;
    dv.Ton = found.ton;
    dv.Toff = found.toff;

    reached(CalculatedFields::Inductance);

    // Needs the Toff just stored. A zero Iled makes the quotient non-finite and stops the run
    // here.
    if (!set(dv.Inductance, UnroundedInductance(dv), FailedStep::Inductance))
        return DesignOutcome::Failed;

    // Fdim is finite here, so the unclamped duty is too; the clamp cannot
    // hide an overflow.
    reached(CalculatedFields::DutyMin);
    if (!set(dv.DutyMin, DutyMinPercent(dv.Fdim), FailedStep::DutyMin))
        return DesignOutcome::Failed;

    // Converts in place, henries to microhenries and hertz to kilohertz: 0.000132 H becomes 132.
    // The || stops at the first failure, leaving the later fields unrounded and Fsw in hertz. Ton
    // and Toff are not converted.
    if (!set(dv.Inductance, RoundToDecimals(dv.Inductance * kMicrohenriesPerHenry, kInductanceDecimals), FailedStep::InductanceRounding)
        || !set(dv.DutyMin, RoundToDecimals(dv.DutyMin, kDutyMinDecimals), FailedStep::DutyMinRounding)
        || !set(dv.Fsw, RoundToDecimals(dv.Fsw / kHertzPerKilohertz, kFrequencyDecimals), FailedStep::FrequencyRounding))
        return DesignOutcome::Failed;

    // Reached only with a negative duty cycle: no frequency qualified and the
    // off-time at the lowest frequency exceeds a whole period of it (1 /
    // 25000 Hz is the very double of 40 us).
    if (dv.Toff > 1 / product.timing.lowestFrequencyHz)
        return DesignOutcome::OffTimeTooLong;

    reached(CalculatedFields::SensePower);
    // For 1.5 A at a duty of 0.76 this is 1.5 * 0.25 * 0.76 = 0.285 W before rounding.
    if (!set(dv.SensePower, RoundToDecimals(dv.Iled * kSenseVolts * dv.Duty, kSensePowerDecimals), FailedStep::SensePower))
        return DesignOutcome::Failed;

    // Kept out of dv and needed just for the diode's current rating, so no new stage is marked:
    // 1.5 A gives 1.875 A.
    double peakCurrent = 0;
    if (!set(peakCurrent, PeakCurrent(dv), FailedStep::PeakCurrent))
        return DesignOutcome::Failed;

    reached(CalculatedFields::Ratings);
    dv.DiodeVRating = VoltageRating(dv.Vin);
    dv.MosfetVRating = dv.DiodeVRating;
    dv.DiodeIRating = DiodeCurrentRating(peakCurrent);
    dv.Cout = OutputCapacitor(dv.Iled);

    return DesignOutcome::Completed;
}

} // namespace ledbuck

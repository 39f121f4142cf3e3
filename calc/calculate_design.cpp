#include "calculate_design.h"

#include "rating_tables.h"
#include "round_to_decimals.h"

#include <cmath>

namespace ledbuck {

namespace {

constexpr double kMaxInputVolts = 100;
constexpr double kMaxDimmingKilohertz = 20;
// Fdim without a dimming entry, in hertz like the field: 0.2 Hz, not kHz.
constexpr double kDefaultDimmingHertz = 0.2;
constexpr double kMicrohenriesPerHenry = 1e6;
constexpr double kLongestOffTimeSeconds = 4e-5; // one period at 25 kHz

} // namespace

std::string_view FailedStepDescription(FailedStep step)
{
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

DesignOutcome CalculateDesign(DesignVariables& dv, DimmingInput dimming, FailedStep* failedStep)
{
    return CalculateDesignWith(SearchFrequency, dv, dimming, failedStep);
}

DesignOutcome CalculateDesignWith(FrequencySearchFunction search, DesignVariables& dv,
                                  DimmingInput dimming, FailedStep* failedStep)
{
    FailedStep failed = FailedStep::None;
    // Stores the step's result and tells whether it is finite.
    const auto set = [&failed](double& field, double value, FailedStep step) {
        field = value;
        if (std::isfinite(value))
            return true;
        failed = step;
        return false;
    };
    const auto outcome = [&](DesignOutcome o) {
        if (failedStep)
            *failedStep = failed;
        return o;
    };

    if (dv.Vin > kMaxInputVolts)
        return outcome(DesignOutcome::InputVoltageTooHigh);

    if (!set(dv.Duty, DutyCycle(dv.Vled, dv.Vin),
             FailedStep::DutyCycle))
        return outcome(DesignOutcome::Failed);
    if (dv.Duty >= 1)
        return outcome(DesignOutcome::NotStepDown);

    switch (dimming.kind) {
    case DimmingInput::Kind::Empty:
        dv.Fdim = kDefaultDimmingHertz;
        break;
    case DimmingInput::Kind::NotANumber:
        failed = FailedStep::DimmingText;
        return outcome(DesignOutcome::Failed);
    case DimmingInput::Kind::Number:
        if (dimming.kilohertz > kMaxDimmingKilohertz)
            return outcome(DesignOutcome::DimmingTooHigh);
        if (!set(dv.Fdim, dimming.kilohertz * kHertzPerKilohertz, FailedStep::DimmingFrequency))
            return outcome(DesignOutcome::Failed);
        break;
    }

    dv.Ripple = kRippleFraction;

    const FrequencySearchResult found = search(dv.Duty);
    dv.Fsw = found.fsw;
    dv.Ton = found.ton;
    dv.Toff = found.toff;

    if (!set(dv.Inductance, UnroundedInductance(dv), FailedStep::Inductance))
        return outcome(DesignOutcome::Failed);

    // Fdim is finite here, so the unclamped duty is too; the clamp cannot
    // hide an overflow.
    if (!set(dv.DutyMin, DutyMinPercent(dv.Fdim), FailedStep::DutyMin))
        return outcome(DesignOutcome::Failed);

    if (!set(dv.Inductance, RoundToDecimals(dv.Inductance * kMicrohenriesPerHenry, 0), FailedStep::InductanceRounding)
        || !set(dv.DutyMin, RoundToDecimals(dv.DutyMin, 2), FailedStep::DutyMinRounding)
        || !set(dv.Fsw, RoundToDecimals(dv.Fsw / kHertzPerKilohertz, 2), FailedStep::FrequencyRounding))
        return outcome(DesignOutcome::Failed);

    // Reached only with a negative duty cycle: no frequency qualified and the
    // off-time at 25 kHz exceeds a whole period.
    if (dv.Toff > kLongestOffTimeSeconds)
        return outcome(DesignOutcome::OffTimeTooLong);

    if (!set(dv.SensePower, RoundToDecimals(dv.Iled * kSenseVolts * dv.Duty, 3), FailedStep::SensePower))
        return outcome(DesignOutcome::Failed);

    double peakCurrent = 0;
    if (!set(peakCurrent, PeakCurrent(dv), FailedStep::PeakCurrent))
        return outcome(DesignOutcome::Failed);

    dv.DiodeVRating = VoltageRating(dv.Vin);
    dv.MosfetVRating = dv.DiodeVRating;
    dv.DiodeIRating = DiodeCurrentRating(peakCurrent);
    dv.Cout = OutputCapacitor(dv.Iled);

    return outcome(DesignOutcome::Completed);
}

} // namespace ledbuck

#include "design_values.h"

#include "calculate_design.h"
#include "frequency_search.h"

namespace ledbuck {

namespace {
constexpr double kMicrofaradsPerFarad = 1e6;
constexpr double kInductorRatingMargin = 1.2; // the inductor rating over the peak current, as its caption
} // namespace

DesignValues CompletedDesignValues(const DesignVariables& dv)
{
    const double peakCurrent = (dv.Ripple / 2 + 1) * dv.Iled;
    double dutyMin = dv.Fdim * kShortestDimmingPulseSeconds * kPercent;
    if (dutyMin < kLowestDutyMinPercent)
        dutyMin = kLowestDutyMinPercent;
    return {
        .diodeVoltageRatingV = dv.DiodeVRating,
        .diodeCurrentRatingA = dv.DiodeIRating,
        // The search is deterministic: the same duty gives the same hertz
        // that the calculation then rounded to kilohertz.
        .switchingFrequencyHz = SearchFrequency(dv.Duty).fsw,
        .mosfetVoltageRatingV = dv.MosfetVRating,
        .senseResistanceOhm = kSenseVolts / dv.Iled,
        .inductanceH = (dv.Toff * dv.Vled) / (dv.Ripple * dv.Iled),
        .inductorCurrentRatingA = peakCurrent * kInductorRatingMargin,
        .dimmingFrequencyHz = dv.Fdim,
        .minimumDutyPercent = dutyMin,
        .peakCurrentA = peakCurrent,
        .sensePowerW = dv.Iled * kSenseVolts * dv.Duty,
        .outputCapacitanceF = dv.Cout / kMicrofaradsPerFarad,
        .onTimeS = dv.Ton,
        .offTimeS = dv.Toff,
    };
}

} // namespace ledbuck

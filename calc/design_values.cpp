#include "design_values.h"

#include "frequency_search.h"

namespace ledbuck {

namespace {
constexpr double kMicro = 1e6; // a value in micro-units divided by this is in SI units
} // namespace

DesignValues CompletedDesignValues(const DesignVariables& dv)
{
    const double peakCurrent = (dv.Ripple / 2 + 1) * dv.Iled;
    double dutyMin = dv.Fdim * 1.8e-6 * 100;
    if (dutyMin < 1)
        dutyMin = 1;
    return {
        .diodeVoltageRatingV = dv.DiodeVRating,
        .diodeCurrentRatingA = dv.DiodeIRating,
        // The search is deterministic: the same duty gives the same hertz
        // that the calculation then rounded to kilohertz.
        .switchingFrequencyHz = SearchFrequency(dv.Duty).fsw,
        .mosfetVoltageRatingV = dv.MosfetVRating,
        .senseResistanceOhm = 0.25 / dv.Iled,
        .inductanceH = (dv.Toff * dv.Vled) / (dv.Ripple * dv.Iled),
        .inductorCurrentRatingA = peakCurrent * 1.2,
        .dimmingFrequencyHz = dv.Fdim,
        .minimumDutyPercent = dutyMin,
        .peakCurrentA = peakCurrent,
        .sensePowerW = dv.Iled * 0.25 * dv.Duty,
        .outputCapacitanceF = dv.Cout / kMicro,
        .onTimeS = dv.Ton,
        .offTimeS = dv.Toff,
    };
}

} // namespace ledbuck

#include "design_values.h"

#include "calculate_design.h"
#include "frequency_search.h"

namespace ledbuck {

namespace {
constexpr double kMicrofaradsPerFarad = 1e6;
} // namespace

DesignValues CompletedDesignValues(const DesignVariables& dv)
{
    const double peakCurrent = PeakCurrent(dv);
    return {
        .diodeVoltageRatingV = dv.DiodeVRating,
        .diodeCurrentRatingA = dv.DiodeIRating,
        // The search is deterministic: the same duty gives the same hertz
        // that the calculation then rounded to kilohertz.
        .switchingFrequencyHz = SearchFrequency(dv.Duty).fsw,
        .mosfetVoltageRatingV = dv.MosfetVRating,
        .senseResistanceOhm = kSenseVolts / dv.Iled,
        .inductanceH = UnroundedInductance(dv),
        .inductorCurrentRatingA = peakCurrent * kInductorRatingMargin,
        .dimmingFrequencyHz = dv.Fdim,
        .minimumDutyPercent = DutyMinPercent(dv.Fdim),
        .peakCurrentA = peakCurrent,
        .sensePowerW = dv.Iled * kSenseVolts * dv.Duty,
        .outputCapacitanceF = dv.Cout / kMicrofaradsPerFarad,
        .onTimeS = dv.Ton,
        .offTimeS = dv.Toff,
    };
}

} // namespace ledbuck

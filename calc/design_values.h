#pragma once

#include "design_variables.h"

namespace ledbuck {

// The results of a completed calculation in SI units, each the double that
// its caption is made from, before the rounding that the caption or the
// record field applies.
struct DesignValues {
    double diodeVoltageRatingV;
    double diodeCurrentRatingA;
    double switchingFrequencyHz;   // 20000 Hz below the accepted frequency, as shown
    double mosfetVoltageRatingV;
    double senseResistanceOhm;
    double inductanceH;
    double inductorCurrentRatingA;
    double dimmingFrequencyHz;
    double minimumDutyPercent;
    double peakCurrentA;
    double sensePowerW;
    double outputCapacitanceF;
    double onTimeS;
    double offTimeS;
};

// dv as a completed CalculateDesign left it. The unrounded values are worked
// out again with the same operations in the same order as the calculation
// and the result display, so they are the very doubles those rounded.
DesignValues CompletedDesignValues(const DesignVariables& dv);

} // namespace ledbuck

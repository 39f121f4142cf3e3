#pragma once

#include "calculate_design.h"
#include "result_labels.h"
#include "design_aids.h"
#include "design_outcome.h"
#include "design_variables.h"
#include "dimming_input.h"
#include "products.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ledbuck {

// The four design targets as numbers.
struct DesignTargets {
    double vin = 0;  // volts, maximum input voltage
    double vled = 0; // volts, maximum LED voltage
    double iled = 0; // amperes, LED current
    DimmingInput dimming;
};

// One design: what the calculation makes of a product and four targets.
// The quantities are those of a completed calculation; after another
// outcome the ones it did not reach are 0. SI members hold full precision;
// the *Shown* and unit-named members (kHz, uH, uF, us) hold the values as
// the labels and record lines show them, rounded where the calculation
// rounds. kDesignFields (design_fields.h) names each member.
struct Design {
    const ProductWindow* product = nullptr;
    DesignTargets targets;
    // The input box whose text did not convert (Text4 only once the
    // calculation reached the dimming entry), and how many of the first three
    // converted.
    std::optional<InputBox> unconverted;
    int convertedTargets = 0;

    DesignOutcome outcome = DesignOutcome::Failed;
    FailedStep failedStep = FailedStep::None;

    double dutyCycle = 0;                       // fraction
    std::optional<double> acceptedFrequencyHz;  // none when no frequency met both minimum times
    double switchingFrequencyHz = 0;            // 20 kHz below the accepted frequency, or 24999 Hz
    double switchingFrequencyKhz = 0;           // 2 decimals
    double onTimeS = 0;                         // at the accepted frequency (at 25 kHz without one)
    double offTimeS = 0;
    double inductanceH = 0;                     // before rounding
    double inductanceUh = 0;                    // whole microhenries
    double dimmingFrequencyHz = 0;
    double dimmingFrequencyKhz = 0;             // 2 decimals
    double minimumDutyPercent = 0;              // before rounding, at least 1
    double minimumDutyShownPercent = 0;         // 2 decimals
    double senseResistanceOhm = 0;              // 0.25 V / ILED
    double senseResistanceShownOhm = 0;         // 3 decimals
    double sensePowerW = 0;                     // before rounding
    double sensePowerShownW = 0;                // 3 decimals
    double peakCurrentA = 0;
    double inductorCurrentRatingA = 0;          // 1.2 x the peak current
    double diodeVoltageRatingV = 0;
    double diodeCurrentRatingA = 0;
    double mosfetVoltageRatingV = 0;            // also for a product without a MOSFET
    double outputCapacitanceF = 0;
    double outputCapacitanceUf = 0;

    DesignAids aids; // for a completed design

    // The record as the calculation left a zeroed one; which of its fields
    // the calculation wrote is the trace's.
    DesignVariables calculated;
    CalculatedFields written = CalculatedFields::None;

    bool completed() const { return outcome == DesignOutcome::Completed; }
};

// The design of the targets. Pure: reads and writes no shared state.
Design DesignFor(const ProductWindow& product, const DesignTargets& targets);

// The same from the four texts as typed into the input boxes: the first
// three must convert (TextToNumber); the fourth may be exactly empty (no
// dimming) and is looked at only when the calculation reaches it.
Design DesignFromTexts(const ProductWindow& product, const std::array<std::string_view, kInputBoxCount>& texts);

// Writes into record what a run that made this design writes into the
// program's record: the targets that converted, then the calculation's
// fields up to where it ended. Other fields keep what they held.
void WriteDesignRecord(const Design& design, DesignVariables& record);

} // namespace ledbuck

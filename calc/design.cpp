/*
 * Turns a product and its targets, as numbers or as typed texts, into one self-contained Design.
 * DesignFromTexts converts the texts and hands over to DesignFor, which runs the calculation on
 * the Design's own record and then derives the full-precision and shown quantities from that
 * record and the trace. The stage reached decides what may be read, so the >= tests here rely on
 * the enumerators of CalculatedFields standing in step order. WriteDesignRecord later replays the
 * same stages into a caller's record.
 */
#include "design.h"

#include "design_fields.h"
#include "round_to_decimals.h"
#include "value_text.h"

namespace ledbuck {

namespace {

constexpr double kMicrofaradsPerFarad = 1e6;

// Fills in the quantities from the record a calculation left, up to where
// it got; the formulas are those that the calculation and the labels use.
void TakeQuantities(Design& d, const CalculationTrace& trace)
{
    const DesignVariables& dv = d.calculated;
    if (d.written >= CalculatedFields::Duty)
        d.dutyCycle = dv.Duty;
    if (d.written >= CalculatedFields::DimmingHertz) {
        d.dimmingFrequencyHz = dv.Fdim;
        d.dimmingFrequencyKhz = RoundToDecimals(dv.Fdim / kHertzPerKilohertz, kDimmingDecimals);
    }
    // Taken from the trace because the record's Fsw is overwritten with rounded kilohertz later in
    // the run.
    if (trace.search) {
        const FrequencySearchResult& found = *trace.search;
        // The search reports a frequency lowered by the product's offset, so adding it back
        // recovers the accepted one: 180000 Hz with an offset of 20000 Hz gives 200000 Hz.
        if (found.accepted)
            d.acceptedFrequencyHz = found.fsw + d.product->timing.reportedBelowAcceptedHz;
        d.switchingFrequencyHz = found.fsw;
        d.onTimeS = found.ton;
        d.offTimeS = found.toff;
    }
    // Worked out again from Toff, Vled, Ripple and Iled, since dv.Inductance may already be whole
    // microhenries.
    if (d.written >= CalculatedFields::Inductance)
        d.inductanceH = UnroundedInductance(dv);
    if (d.written >= CalculatedFields::DutyMin) {
        d.minimumDutyPercent = DutyMinPercent(dv.Fdim);
        // As the calculation rounded them, unless it stopped before.
        const FailedStep f = d.failedStep;
        // The DutyMin stage is reached before the three roundings. A run that failed in one of
        // them can leave rounded and unrounded fields side by side, so all three shown values stay
        // 0.
        if (f != FailedStep::DutyMin && f != FailedStep::InductanceRounding && f != FailedStep::DutyMinRounding
            && f != FailedStep::FrequencyRounding) {
            d.inductanceUh = dv.Inductance;
            d.minimumDutyShownPercent = dv.DutyMin;
            d.switchingFrequencyKhz = dv.Fsw;
        }
    }
    if (d.written >= CalculatedFields::SensePower) {
        d.sensePowerW = dv.Iled * kSenseVolts * dv.Duty;
        d.sensePowerShownW = dv.SensePower;
    }
    if (d.written >= CalculatedFields::Ratings) {
        d.peakCurrentA = PeakCurrent(dv);
        // With Ripple 0.5 and Iled 1 A the peak is 1.25 A and the rating 1.5 A.
        d.inductorCurrentRatingA = d.peakCurrentA * kInductorRatingMargin;
        d.senseResistanceOhm = kSenseVolts / dv.Iled;
        d.senseResistanceShownOhm = RoundToDecimals(d.senseResistanceOhm, kSenseResistanceDecimals);
        d.diodeVoltageRatingV = dv.DiodeVRating;
        d.diodeCurrentRatingA = dv.DiodeIRating;
        d.mosfetVoltageRatingV = dv.MosfetVRating;
        d.outputCapacitanceUf = dv.Cout;
        d.outputCapacitanceF = dv.Cout / kMicrofaradsPerFarad;
    }
}

} // namespace

Design DesignFor(const ProductWindow& product, const DesignTargets& targets)
{
    Design d;
    // Only the address is kept, so the product must outlive the Design.
    d.product = &product;
    d.targets = targets;
    // Numeric targets count as converted; WriteDesignRecord copies none of them without this
    // count.
    d.convertedTargets = 3;
    DesignVariables& dv = d.calculated;
    dv.Vin = targets.vin;
    dv.Vled = targets.vled;
    dv.Iled = targets.iled;

    CalculationTrace trace;
    d.outcome = CalculateDesignTraced(SearchFrequency, product, dv, targets.dimming, trace);
    d.failedStep = trace.failedStep;
    d.written = trace.written;
    if (d.failedStep == FailedStep::DimmingText)
        d.unconverted = InputBox::Text4;
    TakeQuantities(d, trace);
    // The aids read fields from every stage; a DutyMin still at 0, for example, would be divided
    // by.
    if (d.completed())
        d.aids = ComputeDesignAids(dv, product.timing);
    return d;
}

Design DesignFromTexts(const ProductWindow& product, const std::array<std::string_view, kInputBoxCount>& texts)
{
    DesignTargets targets;
    // In the order of the first three input boxes, since the same index picks the text, the target
    // and the InputBox reported.
    double* const numbers[] = {&targets.vin, &targets.vled, &targets.iled};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = TextToNumber(texts[static_cast<std::size_t>(i)]);
        if (!v) {
            // The outcome keeps its default Failed, with no failed step and no stage written. If
            // the second text fails, convertedTargets is 1 and WriteDesignRecord writes Vin alone.
            Design d;
            d.product = &product;
            d.targets = targets;
            d.convertedTargets = i;
            d.unconverted = static_cast<InputBox>(i);
            return d;
        }
        *numbers[i] = *v;
    }
    // Only the exactly empty text means "no dimming"; blanks do not convert.
    const std::string_view dimText = texts[static_cast<std::size_t>(InputBox::Text4)];
    if (!dimText.empty()) {
        const std::optional<double> v = TextToNumber(dimText);
        // A bad dimming text does not end the run here, because an earlier step such as the duty
        // cycle may fail first and must then be the one reported.
        targets.dimming = v ? DimmingInput::Number(*v) : DimmingInput::NotANumber();
    }
    return DesignFor(product, targets);
}

// The calculation's record holds each field as the calculation last wrote
// it, so copying the fields of every stage reached is enough.
void WriteDesignRecord(const Design& design, DesignVariables& record)
{
    const DesignVariables& dv = design.calculated;
    const int converted = design.convertedTargets;
    // Read from targets, because calculated is never filled when a text did not convert.
    if (converted > 0)
        record.Vin = design.targets.vin;
    if (converted > 1)
        record.Vled = design.targets.vled;
    if (converted > 2)
        record.Iled = design.targets.iled;

    const CalculatedFields w = design.written;
    if (w >= CalculatedFields::Duty)
        record.Duty = dv.Duty;
    if (w >= CalculatedFields::DimmingHertz)
        record.Fdim = dv.Fdim;
    if (w >= CalculatedFields::Search) {
        record.Ripple = dv.Ripple;
        record.Fsw = dv.Fsw;
        record.Ton = dv.Ton;
        record.Toff = dv.Toff;
    }
    if (w >= CalculatedFields::Inductance)
        record.Inductance = dv.Inductance;
    if (w >= CalculatedFields::DutyMin)
        record.DutyMin = dv.DutyMin;
    if (w >= CalculatedFields::SensePower)
        record.SensePower = dv.SensePower;
    if (w >= CalculatedFields::Ratings) {
        record.DiodeVRating = dv.DiodeVRating;
        record.MosfetVRating = dv.MosfetVRating;
        record.DiodeIRating = dv.DiodeIRating;
        record.Cout = dv.Cout;
    }
}

} // namespace ledbuck

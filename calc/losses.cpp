/*
 * Works out where a design loses power at a given input voltage, how hot each package gets as a
 * result and which limits are exceeded. ResolveLossParameters and LossDesignOf prepare the two
 * inputs, LossesAt turns them into one LossPoint, and AnalyseLosses runs it at Vin max and at the
 * envelope's points while Judge gathers warnings. Nothing is kept between calls. Figures that
 * cannot be worked out stay none, so later steps test for a value before they use one.
 */
#include "losses.h"

#include "calculate_design.h"

#include <algorithm>
#include <cmath>

namespace ledbuck {

namespace {

using P = LossParameter;

// The temperature at which the switch's on-resistance is given.
constexpr double kResistanceReferenceC = 25;

} // namespace


// Matches the key exactly. The pointer refers to the constant table, so it stays valid for the
// whole program; an unknown key gives null.
const LossParameterRow* FindLossParameter(std::string_view key)
{
    for (const LossParameterRow& s : kLossParameters)
        if (s.key == key)
            return &s;
    return nullptr;
}

// Stops at the first bad row in table order, so one error is reported even when several parameters
// are wrong.
LossParametersResult ResolveLossParameters(const LossParameterValues& given, bool externalMosfet)
{
    ResolvedLossParameters r;
    r.externalMosfet = externalMosfet;
    for (std::size_t i = 0; i < kLossParameterCount; ++i) {
        const LossParameterRow& s = kLossParameters[i];
        if (given[i] && s.mosfetOnly && !externalMosfet)
            return {std::nullopt, LossParameterError{LossParameterError::Kind::NotForProduct, s.key}};
        const double v = given[i].value_or(externalMosfet ? s.defaultWithMosfet : s.defaultInternal);
        const bool aboveLow = s.lowExclusive ? v > s.low : v >= s.low;
        // Only given values are checked against the range. A default may lie outside it: the
        // MOSFET thermal resistance defaults to 0 for an internal switch, although its low end of
        // 0 is exclusive.
        if (given[i] && !(std::isfinite(v) && aboveLow && v <= s.high))
            return {std::nullopt, LossParameterError{LossParameterError::Kind::OutOfRange, s.key}};
        r.values[i] = v;
    }
    return {r, std::nullopt};
}

std::optional<LossDesign> LossDesignOf(const Design& design)
{
    const std::optional<EnvelopeDesign> d = EnvelopeDesignOf(design);
    if (!d || !design.product)
        return std::nullopt;
    LossDesign ld{*d, design.product->externalMosfet, std::nullopt};
    // senseE96 needs no test here, because EnvelopeDesignOf has already returned none for a design
    // without it.
    if (design.aids.senseE96->rating)
        ld.senseResistorRatingW = design.aids.senseE96->rating->watts;
    return ld;
}

std::string_view LossWarningName(LossWarning warning)
{
    switch (warning) {
    case LossWarning::ThermalRunaway: return "thermalRunaway";
    case LossWarning::MosfetJunctionOverMaximum: return "mosfetJunctionOverMaximum";
    case LossWarning::DiodeJunctionOverMaximum: return "diodeJunctionOverMaximum";
    case LossWarning::IcJunctionOverMaximum: return "icJunctionOverMaximum";
    case LossWarning::SenseResistorOverRating: return "senseResistorOverRating";
    }
    return "unknownWarning";
}

// Each formula is evaluated left to right as written, v^2 as v x v first.
LossPoint LossesAt(const LossDesign& ld, const ResolvedLossParameters& p, double vinV)
{
    const EnvelopeDesign& d = ld.design;
    LossPoint o;
    o.vinV = vinV;
    const double v = vinV;
    const double f = d.switchingFrequencyHz;
    const double iled = d.iledA;
    const double duty = DutyCycle(d.vledV, v);
    if (duty >= 1)
        return o; // dropout: the switch stays on, there is no cycle to lose in

    const double offTime = OffTime(duty, f);
    const double ripple = InductorRipple(d.vledV, offTime, d.inductorH);
    const double peak = RipplePeak(iled, ripple);
    // The inductor current swings half the ripple either side of the LED current, so the switch
    // turns on at the valley and off at the peak.
    const double valley = iled - ripple / 2;
    const double rmsSquared = RippleRmsSquared(iled, ripple);

    // The switch: conduction at 25 °C (A), its growth with temperature, the
    // edges and the charge of the switch node's capacitance.
    const double alpha = p[P::SwitchResistanceTempcoPerC];
    const double a = duty * rmsSquared * p[P::SwitchOnResistanceOhm];
    // Voltage and current overlap as a triangle on each edge, hence the half. At 24 V and 100 kHz,
    // with 0.9 A valley, 1.1 A peak and 20 ns edges: 24 x 1e5 x (18e-9 + 22e-9) / 2 = 0.048 W.
    const double switching =
        v * f * (valley * p[P::SwitchRiseTimeS] + peak * p[P::SwitchFallTimeS]) / 2;
    const double vSquared = v * v;
    const double capacitive = (p[P::SwitchOutputCapacitanceF] + p[P::DiodeCapacitanceF]) * vSquared * f / 2;
    o.switchSwitchingW = switching;
    o.switchCapacitiveW = capacitive;

    // The sense resistor is charged for the on-time only, like the switch; the diode below takes
    // the remaining 1 - duty.
    o.senseResistorW = duty * rmsSquared * ld.design.senseResistorOhm;
    o.diodeW = (1 - duty) * (p[P::DiodeKneeVoltageV] * iled + p[P::DiodeSlopeResistanceOhm] * rmsSquared);
    o.inductorCopperW = rmsSquared * p[P::InductorDcrOhm];
    o.inductorCoreW = p[P::InductorCoreLossW];
    o.inductorW = *o.inductorCopperW + *o.inductorCoreW;
    // The square of the envelope's input-capacitor current, Iled sqrt(D (1 - D)), times the ESR.
    o.inputCapacitorW = iled * iled * duty * (1 - duty) * p[P::InputCapacitorEsrOhm];
    o.icQuiescentW = v * p[P::IcQuiescentCurrentA];
    if (ld.externalMosfet)
        o.icGateDriveW = v * p[P::MosfetGateChargeC] * f;

    const double ambient = p[P::AmbientC];
    // The package that holds the switch: T = Ta + theta P(T), P linear in T
    // through the conduction loss, solved exactly; none when it diverges.
    const auto switchPackage = [&](double theta, double others) -> std::optional<double> {
        // At a product of 1 or more, each degree of heating adds at least another degree. The
        // negated test also turns away NaN.
        if (!(theta * a * alpha < 1))
            return std::nullopt;
        // With ambient 25, theta 62, a 0.5 W, alpha 0.005 and 0.1 W of other losses: (25 + 62 x
        // 0.5375) / (1 - 0.155) = 69 °C.
        return (ambient + theta * (a * (1 - kResistanceReferenceC * alpha) + others)) / (1 - theta * a * alpha);
    };
    const auto conductionAt = [&](double t) { return a * (1 + alpha * (t - kResistanceReferenceC)); };

    o.diodeJunctionC = ambient + p[P::DiodeThermalResistanceCPerW] * *o.diodeW;
    bool switchKnown = true;
    if (ld.externalMosfet) {
        // The external MOSFET carries the switch losses alone, so the IC's loss and junction below
        // are known even when the MOSFET runs away.
        const std::optional<double> t = switchPackage(p[P::MosfetThermalResistanceCPerW], switching + capacitive);
        if (t) {
            o.mosfetJunctionC = t;
            o.switchConductionW = conductionAt(*t);
            o.mosfetW = *o.switchConductionW + switching + capacitive;
        }
        switchKnown = t.has_value();
        o.icW = *o.icQuiescentW + *o.icGateDriveW;
        o.icJunctionC = ambient + p[P::IcThermalResistanceCPerW] * *o.icW;
    } else {
        // The internal switch heats the IC's own package, so the quiescent loss joins the other
        // losses, and a runaway leaves the IC's loss and junction none.
        const std::optional<double> t =
            switchPackage(p[P::IcThermalResistanceCPerW], switching + capacitive + *o.icQuiescentW);
        if (t) {
            o.icJunctionC = t;
            o.switchConductionW = conductionAt(*t);
            o.icW = *o.switchConductionW + switching + capacitive + *o.icQuiescentW;
        }
        switchKnown = t.has_value();
    }
    o.thermalRunaway = !switchKnown;

    o.outputPowerW = d.vledV * iled;
    if (switchKnown) {
        // MOSFET, IC, diode, inductor, sense resistor, input capacitor.
        double total = ld.externalMosfet ? *o.mosfetW + *o.icW : *o.icW;
        total = total + *o.diodeW + *o.inductorW + *o.senseResistorW + *o.inputCapacitorW;
        o.totalLossW = total;
        o.efficiency = *o.outputPowerW / (*o.outputPowerW + total);
    }
    return o;
}

namespace {

// Flags are only ever set, so one bad point is enough. The index into seen is the numeric value of
// the LossWarning. A figure equal to its limit does not count as over, and a missing one raises no
// junction warning.
void Judge(const LossDesign& ld, const ResolvedLossParameters& p, const LossPoint& o, std::array<bool, 5>& seen)
{
    const auto over = [](const std::optional<double>& t, double max) { return t && *t > max; };
    seen[0] = seen[0] || o.thermalRunaway;
    seen[1] = seen[1] || over(o.mosfetJunctionC, p[P::MosfetJunctionMaxC]);
    seen[2] = seen[2] || over(o.diodeJunctionC, p[P::DiodeJunctionMaxC]);
    seen[3] = seen[3] || over(o.icJunctionC, p[P::IcJunctionMaxC]);
    // Without a rating even the largest standard part is too small.
    seen[4] = seen[4]
        || (o.senseResistorW && (!ld.senseResistorRatingW || *o.senseResistorW > *ld.senseResistorRatingW));
}

} // namespace

LossAnalysis AnalyseLosses(const LossDesign& ld, const ResolvedLossParameters& p, const OperatingEnvelope* envelope)
{
    LossAnalysis out;
    out.parameters = p;
    out.atVinMax = LossesAt(ld, p, ld.design.vinMaxV);
    std::array<bool, 5> seen{};
    Judge(ld, p, out.atVinMax, seen);
    if (envelope) {
        auto& points = out.points.emplace();
        for (std::size_t i = 0; i < kEnvelopePointCount; ++i) {
            points[i] = LossesAt(ld, p, envelope->points[i].vinV);
            Judge(ld, p, points[i], seen);
            // Points in dropout or thermal runaway have no efficiency and are passed over; if that
            // holds for all of them, the minimum stays none.
            if (points[i].efficiency && (!out.efficiencyMin || *points[i].efficiency < *out.efficiencyMin))
                out.efficiencyMin = points[i].efficiency;
        }
    }
    // Walking the flags by index yields each warning once and in enum order. A new LossWarning
    // needs a larger array here and in Judge.
    for (std::size_t w = 0; w < seen.size(); ++w)
        if (seen[w])
            out.warnings.push_back(static_cast<LossWarning>(w));
    return out;
}

} // namespace ledbuck

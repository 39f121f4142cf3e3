#include "calculate_design.h"
#include "design.h"
#include "losses.h"
#include "operating_envelope.h"
#include "window_products.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using ledbuck::LossAnalysis;
using ledbuck::LossDesign;
using ledbuck::LossParameter;
using ledbuck::LossParameterError;
using ledbuck::LossParameterValues;
using ledbuck::LossPoint;
using ledbuck::LossWarning;
using ledbuck::ResolvedLossParameters;

LossDesign Designed(const ledbuck::ProductWindow& product, double vin, double vled, double iled)
{
    const ledbuck::Design design = ledbuck::DesignFor(product, {vin, vled, iled, ledbuck::DimmingInput::Number(0.2)});
    const std::optional<LossDesign> d = ledbuck::LossDesignOf(design);
    EXPECT_TRUE(d.has_value());
    return d.value_or(LossDesign{});
}

ResolvedLossParameters Parameters(bool externalMosfet, LossParameterValues given = {})
{
    const ledbuck::LossParametersResult r = ledbuck::ResolveLossParameters(given, externalMosfet);
    EXPECT_FALSE(r.error) << (r.error ? r.error->key : "");
    return r.parameters.value_or(ResolvedLossParameters{});
}

LossParameterValues With(std::initializer_list<std::pair<LossParameter, double>> values)
{
    LossParameterValues v;
    for (const auto& [p, x] : values)
        v[static_cast<std::size_t>(p)] = x;
    return v;
}

// Figures worked out independently (in another language, each formula in
// the same order) may differ from ours in the last bits only.
void ExpectClose(const std::optional<double>& actual, double expected, const char* what)
{
    ASSERT_TRUE(actual) << what;
    EXPECT_NEAR(*actual, expected, std::abs(expected) * 1e-12) << what;
}

// The worked example 48 V / 36 V / 1.5 A / 0.2 kHz: 181.89 kHz, 68 uH and
// 0.165 ohm from the design aids, every parameter at its default.
TEST(Losses, WorkedExampleWithAnExternalMosfet)
{
    const LossDesign d = Designed(Main01(), 48, 36, 1.5);
    const LossPoint p = ledbuck::LossesAt(d, Parameters(true), 48);
    EXPECT_EQ(p.vinV, 48);
    ExpectClose(p.outputPowerW, 54, "outputPowerW");
    ExpectClose(p.switchConductionW, 0.09819822802570884, "switchConductionW");
    ExpectClose(p.switchSwitchingW, 0.26192160000000003, "switchSwitchingW");
    ExpectClose(p.switchCapacitiveW, 0.062861184, "switchCapacitiveW");
    ExpectClose(p.mosfetW, 0.42298101202570887, "mosfetW");
    ExpectClose(p.mosfetJunctionC, 51.224822745593954, "mosfetJunctionC");
    ExpectClose(p.icQuiescentW, 0.048, "icQuiescentW");
    ExpectClose(p.icGateDriveW, 0.0873072, "icGateDriveW");
    ExpectClose(p.icW, 0.13530720000000002, "icW");
    ExpectClose(p.icJunctionC, 38.53072, "icJunctionC");
    ExpectClose(p.diodeW, 0.19128801654080266, "diodeW");
    ExpectClose(p.diodeJunctionC, 40.30304132326421, "diodeJunctionC");
    ExpectClose(p.inductorW, 0.2291436259113068, "inductorW");
    ExpectClose(p.inductorCoreW, 0, "inductorCoreW");
    ExpectClose(p.senseResistorW, 0.28648859002467764, "senseResistorW");
    ExpectClose(p.inputCapacitorW, 0, "inputCapacitorW");
    ExpectClose(p.totalLossW, 1.265208444502496, "totalLossW");
    ExpectClose(p.efficiency, 0.9771066014204394, "efficiency");
    EXPECT_FALSE(p.thermalRunaway);
    // As the figures are quoted, rounded.
    EXPECT_NEAR(*p.efficiency, 0.977107, 5e-7);
    EXPECT_NEAR(*p.totalLossW, 1.26521, 5e-6);
    EXPECT_NEAR(*p.mosfetJunctionC, 51.22, 5e-3);
}

// With the switch inside the IC, the IC carries it and there is no MOSFET
// and no gate drive.
TEST(Losses, WorkedExampleWithTheInternalSwitch)
{
    const LossDesign d = Designed(Main02(), 48, 36, 1.5);
    const LossPoint p = ledbuck::LossesAt(d, Parameters(false), 48);
    EXPECT_FALSE(p.mosfetW);
    EXPECT_FALSE(p.mosfetJunctionC);
    EXPECT_FALSE(p.icGateDriveW);
    ExpectClose(p.switchConductionW, 0.7784179859456107, "switchConductionW");
    ExpectClose(p.switchSwitchingW, 0.13096080000000002, "switchSwitchingW");
    ExpectClose(p.switchCapacitiveW, 0.031430592, "switchCapacitiveW");
    ExpectClose(p.icW, 0.9888093779456107, "icW");
    ExpectClose(p.icJunctionC, 123.88093779456106, "icJunctionC");
    ExpectClose(p.totalLossW, 1.695729610422398, "totalLossW");
    ExpectClose(p.efficiency, 0.9695536871088035, "efficiency");
}

// The switch's package temperature is the fixed point of T = Ta + theta P(T):
// checked against the defining equation, over products and parameters up to
// just below the runaway bound theta A alpha = 1.
TEST(Losses, SwitchTemperatureIsTheFixedPoint)
{
    struct Row {
        const char* name;
        bool mosfet;
        LossParameterValues given;
    };
    const std::vector<Row> rows = {
        {"defaults with MOSFET", true, {}},
        {"defaults internal", false, {}},
        {"hot ambient", true, With({{LossParameter::AmbientC, 150}})},
        {"cold ambient, steeper tempco", false,
         With({{LossParameter::AmbientC, -55}, {LossParameter::SwitchResistanceTempcoPerC, 0.01}})},
        {"no tempco", true, With({{LossParameter::SwitchResistanceTempcoPerC, 0}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LossDesign d = Designed(row.mosfet ? Main01() : Main02(), 48, 36, 1.5);
        const ResolvedLossParameters p = Parameters(row.mosfet, row.given);
        const LossPoint o = ledbuck::LossesAt(d, p, 48);
        const std::optional<double> t = row.mosfet ? o.mosfetJunctionC : o.icJunctionC;
        const std::optional<double> w = row.mosfet ? o.mosfetW : o.icW;
        const double theta =
            p[row.mosfet ? LossParameter::MosfetThermalResistanceCPerW : LossParameter::IcThermalResistanceCPerW];
        ASSERT_TRUE(t && w);
        EXPECT_NEAR(*t, p[LossParameter::AmbientC] + theta * *w, 1e-9 * std::abs(*t));
    }
}

// At theta A alpha = 1 and above the package has no steady temperature: its
// conduction, loss and junction, the total and the efficiency go; the other
// parts stay. Just below, the temperature is large but finite.
TEST(Losses, ThermalRunawayAndJustBelowIt)
{
    const LossDesign d = Designed(Main01(), 48, 36, 1.5);
    const ResolvedLossParameters defaults = Parameters(true);
    const LossPoint base = ledbuck::LossesAt(d, defaults, 48);
    // A = conduction at 25 C: theta at which theta A alpha reaches 1.
    const double a = *base.switchConductionW / (1 + 0.005 * (*base.mosfetJunctionC - 25));
    const double alpha = 0.05;
    const double bound = 1 / (a * alpha);
    ASSERT_LT(bound, 1000); // within the parameter's range

    const LossPoint runaway = ledbuck::LossesAt(
        d, Parameters(true, With({{LossParameter::SwitchResistanceTempcoPerC, alpha},
                                  {LossParameter::MosfetThermalResistanceCPerW, bound * 1.01}})),
        48);
    EXPECT_TRUE(runaway.thermalRunaway);
    for (const auto& v : {runaway.switchConductionW, runaway.mosfetW, runaway.mosfetJunctionC, runaway.totalLossW,
                          runaway.efficiency})
        EXPECT_FALSE(v);
    EXPECT_TRUE(runaway.diodeW && runaway.icW && runaway.senseResistorW && runaway.switchSwitchingW);

    const LossPoint near = ledbuck::LossesAt(
        d, Parameters(true, With({{LossParameter::SwitchResistanceTempcoPerC, alpha},
                                  {LossParameter::MosfetThermalResistanceCPerW, bound * (1 - 1e-9)}})),
        48);
    EXPECT_FALSE(near.thermalRunaway);
    ASSERT_TRUE(near.mosfetJunctionC && near.efficiency);
    EXPECT_GT(*near.mosfetJunctionC, 1e6);
    EXPECT_TRUE(std::isfinite(*near.mosfetJunctionC));

    const LossAnalysis analysis = ledbuck::AnalyseLosses(
        d, Parameters(true, With({{LossParameter::SwitchResistanceTempcoPerC, alpha},
                                  {LossParameter::MosfetThermalResistanceCPerW, bound * 1.01}})),
        nullptr);
    EXPECT_EQ(analysis.warnings.front(), LossWarning::ThermalRunaway);
}

// Zero edge times and capacitances leave no switching or capacitive loss;
// a zero DCR, ESR and knee leave only what remains.
TEST(Losses, ZeroTimesAndCapacitances)
{
    const LossDesign d = Designed(Main01(), 24, 12, 0.35);
    const LossPoint p = ledbuck::LossesAt(
        d,
        Parameters(true, With({{LossParameter::SwitchRiseTimeS, 0},
                               {LossParameter::SwitchFallTimeS, 0},
                               {LossParameter::SwitchOutputCapacitanceF, 0},
                               {LossParameter::DiodeCapacitanceF, 0},
                               {LossParameter::MosfetGateChargeC, 0},
                               {LossParameter::InductorDcrOhm, 0}})),
        24);
    EXPECT_EQ(p.switchSwitchingW, 0);
    EXPECT_EQ(p.switchCapacitiveW, 0);
    EXPECT_EQ(p.icGateDriveW, 0);
    EXPECT_EQ(p.inductorW, 0);
    ASSERT_TRUE(p.mosfetW && p.switchConductionW);
    EXPECT_EQ(*p.mosfetW, *p.switchConductionW);
}

// Below the LED voltage the converter is in dropout: a point has its input
// voltage only, and is neither warned about nor counted in efficiencyMin.
TEST(Losses, DropoutPointsHoldOnlyTheirVoltage)
{
    const LossDesign d = Designed(Main01(), 48, 36, 1.5);
    const ledbuck::EnvelopeResult e = ledbuck::ComputeOperatingEnvelope(d.design, {.vinMinV = 1});
    ASSERT_TRUE(e.envelope);
    const LossAnalysis a = ledbuck::AnalyseLosses(d, Parameters(true), &*e.envelope);
    ASSERT_TRUE(a.points);
    std::size_t dropout = 0;
    for (std::size_t i = 0; i < a.points->size(); ++i) {
        const LossPoint& p = (*a.points)[i];
        EXPECT_EQ(p.vinV, e.envelope->points[i].vinV);
        if (e.envelope->points[i].inDropout()) {
            ++dropout;
            EXPECT_FALSE(p.outputPowerW || p.totalLossW || p.efficiency || p.diodeW || p.icW || p.mosfetJunctionC);
            EXPECT_FALSE(p.thermalRunaway);
        } else {
            ASSERT_TRUE(p.efficiency);
            EXPECT_GE(*p.efficiency, *a.efficiencyMin);
        }
    }
    EXPECT_EQ(dropout, 16u);
    EXPECT_TRUE(a.warnings.empty());
}

// Each warning once, judged at Vin max and at every point.
TEST(Losses, WarningsOnceOverThePoints)
{
    LossDesign d = Designed(Main01(), 48, 36, 1.5);
    const ledbuck::EnvelopeResult e = ledbuck::ComputeOperatingEnvelope(d.design, {.vinMinV = 40});
    ASSERT_TRUE(e.envelope);
    d.senseResistorRatingW = 0.25; // below the 0.286 W the resistor loses
    const LossAnalysis a = ledbuck::AnalyseLosses(
        d,
        Parameters(true, With({{LossParameter::DiodeThermalResistanceCPerW, 1000},
                               {LossParameter::IcJunctionMaxC, 30},
                               {LossParameter::MosfetJunctionMaxC, 51}})),
        &*e.envelope);
    EXPECT_EQ(a.warnings, (std::vector<LossWarning>{LossWarning::MosfetJunctionOverMaximum,
                                                     LossWarning::DiodeJunctionOverMaximum,
                                                     LossWarning::IcJunctionOverMaximum,
                                                     LossWarning::SenseResistorOverRating}));
    // No rating at all (even 3 W too small) is over the rating too.
    d.senseResistorRatingW.reset();
    EXPECT_EQ(ledbuck::AnalyseLosses(d, Parameters(true), nullptr).warnings,
              std::vector<LossWarning>{LossWarning::SenseResistorOverRating});
}

// A parameter out of its range (inclusive ends unless a bound is exclusive),
// not a number, or a MOSFET parameter for the internal switch is refused by
// its key; the ends of the ranges are taken.
TEST(Losses, ParametersOutOfRangeAreNamed)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        bool mosfet;
        LossParameter parameter;
        double value;
        std::optional<LossParameterError::Kind> error;
    };
    using K = LossParameterError::Kind;
    const std::vector<Row> rows = {
        {"ambient at its floor", true, LossParameter::AmbientC, -55, std::nullopt},
        {"ambient below", true, LossParameter::AmbientC, -55.0001, K::OutOfRange},
        {"ambient at its ceiling", true, LossParameter::AmbientC, 150, std::nullopt},
        {"on-resistance zero (exclusive)", true, LossParameter::SwitchOnResistanceOhm, 0, K::OutOfRange},
        {"on-resistance tiny", true, LossParameter::SwitchOnResistanceOhm, 1e-300, std::nullopt},
        {"on-resistance NaN", true, LossParameter::SwitchOnResistanceOhm, kNaN, K::OutOfRange},
        {"rise time infinite", false, LossParameter::SwitchRiseTimeS, kInf, K::OutOfRange},
        {"tempco at its ceiling", false, LossParameter::SwitchResistanceTempcoPerC, 0.05, std::nullopt},
        {"tempco above", false, LossParameter::SwitchResistanceTempcoPerC, 0.0500001, K::OutOfRange},
        {"theta zero", true, LossParameter::DiodeThermalResistanceCPerW, 0, K::OutOfRange},
        {"junction max at its ceiling", true, LossParameter::IcJunctionMaxC, 250, std::nullopt},
        {"gate charge for the internal switch", false, LossParameter::MosfetGateChargeC, 1e-9, K::NotForProduct},
        {"MOSFET theta for the internal switch", false, LossParameter::MosfetThermalResistanceCPerW, 62,
         K::NotForProduct},
        {"gate charge with a MOSFET", true, LossParameter::MosfetGateChargeC, 1e-5, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ledbuck::LossParametersResult r =
            ledbuck::ResolveLossParameters(With({{row.parameter, row.value}}), row.mosfet);
        EXPECT_EQ(r.error.has_value(), row.error.has_value());
        EXPECT_EQ(r.parameters.has_value(), !row.error.has_value());
        if (r.error && row.error) {
            EXPECT_EQ(r.error->kind, *row.error);
            EXPECT_EQ(r.error->key, ledbuck::kLossParameters[static_cast<std::size_t>(row.parameter)].key);
        }
    }
}

} // namespace

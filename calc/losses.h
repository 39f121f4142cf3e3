#pragma once

#include "operating_envelope.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ledbuck {

// The losses of a completed design by part and mechanism, the junction
// temperature of each package and the efficiency, at the design's highest
// input voltage and, with an envelope, at each of its points. SI units
// throughout: watts, degrees Celsius, seconds, farads, ohms.

// The parts whose figures a user gives, in the order the window groups them.
enum class LossPart { Ambient, Switch, Mosfet, Diode, Inductor, InputCapacitor, Ic };

enum class LossParameter {
    AmbientC,
    SwitchOnResistanceOhm,
    SwitchResistanceTempcoPerC,
    SwitchRiseTimeS,
    SwitchFallTimeS,
    SwitchOutputCapacitanceF,
    MosfetGateChargeC,
    MosfetThermalResistanceCPerW,
    MosfetJunctionMaxC,
    DiodeKneeVoltageV,
    DiodeSlopeResistanceOhm,
    DiodeCapacitanceF,
    DiodeThermalResistanceCPerW,
    DiodeJunctionMaxC,
    InductorDcrOhm,
    InductorCoreLossW,
    InputCapacitorEsrOhm,
    IcQuiescentCurrentA,
    IcThermalResistanceCPerW,
    IcJunctionMaxC,
};
inline constexpr std::size_t kLossParameterCount = 20;

// A parameter's key (the member of a request's "losses" object), its
// defaults, typical figures for placeholder parts, and its range, inclusive
// at both ends unless lowExclusive.
struct LossParameterRow {
    LossParameter parameter;
    std::string_view key;
    LossPart part;
    double defaultWithMosfet;    // RQ4860: the controller with an external MOSFET
    double defaultInternal;      // RQ4870/RQ4871: the internal switch
    double low;
    bool lowExclusive;
    double high;
    bool mosfetOnly;             // only a product with an external MOSFET has it
    std::string_view unit;       // as the window writes it after the number
    std::string_view name;       // Chinese
    std::string_view englishName;
};

// In the order of LossParameter; a product without an external MOSFET has
// no default for the MOSFET's own rows.
inline constexpr std::array<LossParameterRow, kLossParameterCount> kLossParameters = {{
    {LossParameter::AmbientC, "ambientC", LossPart::Ambient, 25, 25, -55, false, 150, false, "°C", "环境温度", "Ambient temperature"},
    {LossParameter::SwitchOnResistanceOhm, "switchOnResistanceOhm", LossPart::Switch, 0.05, 0.3, 0, true, 100, false, "Ω",
     "开关导通电阻 (25°C)", "Switch on-resistance at 25 °C"},
    {LossParameter::SwitchResistanceTempcoPerC, "switchResistanceTempcoPerC", LossPart::Switch, 0.005, 0.005, 0, false, 0.05, false,
     "1/°C", "导通电阻温度系数", "On-resistance temperature coefficient"},
    {LossParameter::SwitchRiseTimeS, "switchRiseTimeS", LossPart::Switch, 20e-9, 10e-9, 0, false, 1e-5, false, "s", "开关上升时间",
     "Switch rise time"},
    {LossParameter::SwitchFallTimeS, "switchFallTimeS", LossPart::Switch, 20e-9, 10e-9, 0, false, 1e-5, false, "s", "开关下降时间",
     "Switch fall time"},
    {LossParameter::SwitchOutputCapacitanceF, "switchOutputCapacitanceF", LossPart::Switch, 200e-12, 50e-12, 0, false, 1e-6, false,
     "F", "开关输出电容", "Switch output capacitance"},
    {LossParameter::MosfetGateChargeC, "mosfetGateChargeC", LossPart::Mosfet, 10e-9, 0, 0, false, 1e-5, true, "C", "MOSFET栅极电荷",
     "MOSFET gate charge"},
    {LossParameter::MosfetThermalResistanceCPerW, "mosfetThermalResistanceCPerW", LossPart::Mosfet, 62, 0, 0, true, 1000, true,
     "°C/W", "MOSFET热阻", "MOSFET thermal resistance"},
    {LossParameter::MosfetJunctionMaxC, "mosfetJunctionMaxC", LossPart::Mosfet, 150, 0, -55, false, 250, true, "°C",
     "MOSFET最高结温", "MOSFET maximum junction temperature"},
    {LossParameter::DiodeKneeVoltageV, "diodeKneeVoltageV", LossPart::Diode, 0.45, 0.45, 0, false, 5, false, "V", "二极管门槛电压",
     "Diode knee voltage"},
    {LossParameter::DiodeSlopeResistanceOhm, "diodeSlopeResistanceOhm", LossPart::Diode, 0.05, 0.05, 0, false, 100, false, "Ω",
     "二极管动态电阻", "Diode slope resistance"},
    {LossParameter::DiodeCapacitanceF, "diodeCapacitanceF", LossPart::Diode, 100e-12, 100e-12, 0, false, 1e-6, false, "F",
     "二极管结电容", "Diode capacitance"},
    {LossParameter::DiodeThermalResistanceCPerW, "diodeThermalResistanceCPerW", LossPart::Diode, 80, 80, 0, true, 1000, false,
     "°C/W", "二极管热阻", "Diode thermal resistance"},
    {LossParameter::DiodeJunctionMaxC, "diodeJunctionMaxC", LossPart::Diode, 125, 125, -55, false, 250, false, "°C",
     "二极管最高结温", "Diode maximum junction temperature"},
    {LossParameter::InductorDcrOhm, "inductorDcrOhm", LossPart::Inductor, 0.1, 0.1, 0, false, 100, false, "Ω", "电感直流电阻",
     "Inductor DC resistance"},
    {LossParameter::InductorCoreLossW, "inductorCoreLossW", LossPart::Inductor, 0, 0, 0, false, 100, false, "W", "电感磁芯损耗",
     "Inductor core loss"},
    {LossParameter::InputCapacitorEsrOhm, "inputCapacitorEsrOhm", LossPart::InputCapacitor, 0, 0, 0, false, 100, false, "Ω",
     "输入电容ESR", "Input capacitor ESR"},
    {LossParameter::IcQuiescentCurrentA, "icQuiescentCurrentA", LossPart::Ic, 1e-3, 1e-3, 0, false, 1, false, "A", "IC静态电流",
     "IC quiescent current"},
    {LossParameter::IcThermalResistanceCPerW, "icThermalResistanceCPerW", LossPart::Ic, 100, 100, 0, true, 1000, false, "°C/W",
     "IC热阻", "IC thermal resistance"},
    {LossParameter::IcJunctionMaxC, "icJunctionMaxC", LossPart::Ic, 150, 150, -55, false, 250, false, "°C", "IC最高结温",
     "IC maximum junction temperature"},
}};

constexpr bool LossParametersInOrder()
{
    for (std::size_t i = 0; i < kLossParameters.size(); ++i)
        if (static_cast<std::size_t>(kLossParameters[i].parameter) != i)
            return false;
    return true;
}
static_assert(LossParametersInOrder());

const LossParameterRow* FindLossParameter(std::string_view key);

// Each parameter as given, none for the default.
using LossParameterValues = std::array<std::optional<double>, kLossParameterCount>;

// Why given parameters cannot be used; the key names the parameter.
struct LossParameterError {
    enum class Kind { OutOfRange, NotForProduct } kind;
    std::string_view key;
};

// The parameters with the product's defaults filled in, or the first
// parameter (in table order) out of range or not the product's.
struct ResolvedLossParameters {
    std::array<double, kLossParameterCount> values{};
    bool externalMosfet = true;
    double operator[](LossParameter p) const { return values[static_cast<std::size_t>(p)]; }
};
struct LossParametersResult {
    std::optional<ResolvedLossParameters> parameters;
    std::optional<LossParameterError> error;
};
LossParametersResult ResolveLossParameters(const LossParameterValues& given, bool externalMosfet);

// The losses at one input voltage. In dropout (duty >= 1) only vinV is
// there. Where the package that holds the switch runs away thermally, its
// conduction loss, its package loss and junction, the total and the
// efficiency are none. The MOSFET's figures and the gate drive are none for
// a product without an external MOSFET.
struct LossPoint {
    double vinV = 0;
    std::optional<double> outputPowerW;
    std::optional<double> switchConductionW;
    std::optional<double> switchSwitchingW;
    std::optional<double> switchCapacitiveW;
    std::optional<double> mosfetW;
    std::optional<double> mosfetJunctionC;
    std::optional<double> icQuiescentW;
    std::optional<double> icGateDriveW;
    std::optional<double> icW;
    std::optional<double> icJunctionC;
    std::optional<double> diodeW;
    std::optional<double> diodeJunctionC;
    std::optional<double> inductorCopperW;
    std::optional<double> inductorCoreW;
    std::optional<double> inductorW;
    std::optional<double> senseResistorW;
    std::optional<double> inputCapacitorW;
    std::optional<double> totalLossW;
    std::optional<double> efficiency; // output / (output + total losses), a fraction
    bool thermalRunaway = false;      // the switch's package has no steady temperature
};

enum class LossWarning {
    ThermalRunaway,
    MosfetJunctionOverMaximum,
    DiodeJunctionOverMaximum,
    IcJunctionOverMaximum,
    SenseResistorOverRating, // the sense resistor's loss above the E96 part's power rating
};

std::string_view LossWarningName(LossWarning warning);

// What the losses need of a design: the envelope's view of it (the E12
// inductor, the E96 sense resistor, the frequency) and the E96 resistor's
// power rating, none when even the largest is too small.
struct LossDesign {
    EnvelopeDesign design;
    bool externalMosfet = true;
    std::optional<double> senseResistorRatingW;
};

// None unless the design completed and its aids have an E12 inductor and an
// E96 sense resistor, as for the envelope.
std::optional<LossDesign> LossDesignOf(const Design& design);

struct LossAnalysis {
    ResolvedLossParameters parameters;
    LossPoint atVinMax;
    // At the envelope's points, when there is one.
    std::optional<std::array<LossPoint, kEnvelopePointCount>> points;
    std::optional<double> efficiencyMin; // the lowest efficiency of the points that have one
    std::vector<LossWarning> warnings;   // each once, in the order of LossWarning
};

// The losses at input voltage vin, each formula in the order written in
// losses.cpp.
LossPoint LossesAt(const LossDesign& design, const ResolvedLossParameters& p, double vinV);

// At Vin max, and at the envelope's points when envelope is given; the
// warnings judged at all of them.
LossAnalysis AnalyseLosses(const LossDesign& design, const ResolvedLossParameters& p,
                           const OperatingEnvelope* envelope);

} // namespace ledbuck

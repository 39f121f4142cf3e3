#pragma once

// Every output of a design, named once: what it is, where it is shown, how
// it is written and what scripts and spreadsheets call it. The calculation
// run writes the result labels and the record from this table, ledbuck-calc
// its "values", the windows copy the results and save the CSV by it.

#include "result_labels.h"
#include "design.h"
#include "losses.h"
#include "operating_envelope.h"
#include "products.h"
#include "round_to_decimals.h"
#include "shown_texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// A caption marked for Qt's translation tools as QT_TRANSLATE_NOOP3(context,
// text, disambiguation); to the compiler the text and its disambiguation.
// The same Chinese caption sits at different components ("耐压: " at the
// diode and at the MOSFET), so a caption that is not unique carries its
// field's key as disambiguation and translates by component.
#define LEDBUCK_FIELD_CAPTION(context, text, disambiguation) ::ledbuck::FieldCaption{text, disambiguation}

namespace ledbuck {

struct FieldCaption {
    std::string_view text;           // prefix of the label's caption, "耐压: "
    std::string_view disambiguation; // empty, or the field's key
};

// The translation context of the captions, the record lines and the rule
// messages.
inline constexpr const char* kFieldCaptionContext = "ledbuck::RunCalculation";

// The components of the schematic in the order of its signal path: the copy
// of the results and the CSV list the fields in this order.
enum class Component {
    Diode,
    InductorAndSwitching,
    Mosfet,
    SenseResistor,
    Dimming,
    OutputCapacitor,
};

// Which products have a field.
enum class FieldProducts {
    All,
    ExternalMosfet, // only a product that switches an external MOSFET
};

// How many decimals the shown value is rounded to (halves to even), or
// kNotRounded.
inline constexpr int kNotRounded = -1;

struct DesignField {
    std::string_view key;      // identifier, lowerCamelCase
    Component component;
    std::string_view quantity; // what is measured, in English
    std::string_view unit;     // of value, SI
    std::string_view shownUnit; // of shown, as written after the number
    int decimals;              // of shown
    double Design::*value;     // SI, full precision
    // In shownUnit as the label and record show it, as the calculation
    // rounded it; null for a field without a label, whose shown value is
    // value x perShownUnit rounded to decimals.
    double Design::*shown;
    double perShownUnit;
    std::optional<ResultLabel> label; // where the schematic shows it
    FieldCaption caption;      // the label's caption before the number
    std::string_view name;        // Chinese, with the component
    std::string_view englishName; // with the component
    FieldProducts products;
    std::string_view jsonKey;  // member of ledbuck-calc's "values", empty when not there
};

// The rows in the order in which a run writes the result labels, then the
// outputs that no label shows; ledbuck-calc writes "values" in this order.
// The CSV heading of a field is its name and shown unit, "二极管耐压 (V)".
inline constexpr auto kDesignFields = std::to_array<DesignField>({
    {"diodeVoltageRating", Component::Diode, "voltage rating", "V", "V", kNotRounded,
     &Design::diodeVoltageRatingV, &Design::diodeVoltageRatingV, 1, ResultLabel::Label2,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "耐压: ", "diodeVoltageRating"),
     "二极管耐压", "Diode voltage rating", FieldProducts::All, "diodeVoltageRatingV"},
    {"diodeCurrentRating", Component::Diode, "current rating", "A", "A", kNotRounded,
     &Design::diodeCurrentRatingA, &Design::diodeCurrentRatingA, 1, ResultLabel::Label3,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "耐流: ", "diodeCurrentRating"),
     "二极管耐流", "Diode current rating", FieldProducts::All, "diodeCurrentRatingA"},
    {"switchingFrequency", Component::InductorAndSwitching, "switching frequency", "Hz", "kHz", kFrequencyDecimals,
     &Design::switchingFrequencyHz, &Design::switchingFrequencyKhz, 1e-3, ResultLabel::Label4,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "工作频率: ", ""),
     "工作频率", "Switching frequency", FieldProducts::All, "switchingFrequencyHz"},
    {"mosfetVoltageRating", Component::Mosfet, "voltage rating", "V", "V", kNotRounded,
     &Design::mosfetVoltageRatingV, &Design::mosfetVoltageRatingV, 1, ResultLabel::Label8,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "耐压: ", "mosfetVoltageRating"),
     "MOSFET耐压", "MOSFET voltage rating", FieldProducts::ExternalMosfet, "mosfetVoltageRatingV"},
    {"senseResistance", Component::SenseResistor, "resistance", "ohm", "ohm", kSenseResistanceDecimals,
     &Design::senseResistanceOhm, &Design::senseResistanceShownOhm, 1, ResultLabel::Label9,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "电阻值: ", ""),
     "检流电阻", "Sense resistor", FieldProducts::All, "senseResistanceOhm"},
    {"inductance", Component::InductorAndSwitching, "inductance", "H", "uH", kInductanceDecimals,
     &Design::inductanceH, &Design::inductanceUh, 1e6, ResultLabel::Label5,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "电感值: ", ""),
     "电感值", "Inductance", FieldProducts::All, "inductanceH"},
    {"inductorCurrentRating", Component::InductorAndSwitching, "current rating", "A", "A", kNotRounded,
     &Design::inductorCurrentRatingA, &Design::inductorCurrentRatingA, 1, ResultLabel::Label6,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "耐流: ", "inductorCurrentRating"),
     "电感耐流", "Inductor current rating", FieldProducts::All, "inductorCurrentRatingA"},
    {"dimmingFrequency", Component::Dimming, "dimming frequency", "Hz", "kHz", kDimmingDecimals,
     &Design::dimmingFrequencyHz, &Design::dimmingFrequencyKhz, 1e-3, ResultLabel::Label12,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "调光频率: ", ""),
     "实际调光频率", "Dimming frequency used", FieldProducts::All, "dimmingFrequencyHz"},
    {"minimumDuty", Component::Dimming, "minimum dimming duty", "%", "%", kDutyMinDecimals,
     &Design::minimumDutyPercent, &Design::minimumDutyShownPercent, 1, ResultLabel::Label13,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "最小占空比: ", ""),
     "最小调光占空比", "Minimum dimming duty", FieldProducts::All, "minimumDutyPercent"},
    {"peakCurrent", Component::InductorAndSwitching, "peak current", "A", "A", kNotRounded,
     &Design::peakCurrentA, &Design::peakCurrentA, 1, ResultLabel::Label14,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "峰值电流: ", ""),
     "电感峰值电流", "Inductor peak current", FieldProducts::All, "peakCurrentA"},
    {"sensePower", Component::SenseResistor, "power", "W", "W", kSensePowerDecimals,
     &Design::sensePowerW, &Design::sensePowerShownW, 1, ResultLabel::Label10,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "电阻功率: ", ""),
     "检流电阻功率", "Sense resistor power", FieldProducts::All, "sensePowerW"},
    {"outputCapacitance", Component::OutputCapacitor, "capacitance", "F", "uF", kNotRounded,
     &Design::outputCapacitanceF, &Design::outputCapacitanceUf, 1e6, ResultLabel::Label16,
     LEDBUCK_FIELD_CAPTION("ledbuck::RunCalculation", "输出电容: ", ""),
     "输出电容", "Output capacitor", FieldProducts::All, "outputCapacitanceF"},
    {"onTime", Component::InductorAndSwitching, "switch on-time", "s", "us", 3,
     &Design::onTimeS, nullptr, 1e6, std::nullopt, {},
     "开关导通时间", "Switch on-time", FieldProducts::All, "onTimeS"},
    {"offTime", Component::InductorAndSwitching, "switch off-time", "s", "us", 3,
     &Design::offTimeS, nullptr, 1e6, std::nullopt, {},
     "开关关断时间", "Switch off-time", FieldProducts::All, "offTimeS"},
    {"dutyCycle", Component::InductorAndSwitching, "duty cycle", "1", "%", 2,
     &Design::dutyCycle, nullptr, 100, std::nullopt, {},
     "开关占空比", "Switch duty cycle", FieldProducts::All, ""},
});

// The targets as the record and the CSV name them; the four input boxes in
// order.
struct TargetField {
    std::string_view key;
    std::string_view shownUnit;
    std::string_view name;        // Chinese, as the input box is labelled
    std::string_view englishName;
};
inline constexpr std::array<TargetField, kInputBoxCount> kTargetFields = {{
    {"inputVoltage", "V", "最高输入电压", "Maximum input voltage"},
    {"ledVoltage", "V", "最高LED电压", "Maximum LED voltage"},
    {"ledCurrent", "A", "LED电流", "LED current"},
    {"dimmingInput", "kHz", "调光频率", "Dimming frequency"},
}};

// The value lines of a record, between its dated first line and the blank
// last one: a prefix, then a target's number or a field's shown value, then
// its unit. The prefixes are marked for translation in kFieldCaptionContext.
struct RecordLineRow {
    std::string_view prefix;
    std::optional<InputBox> target; // a target's line ...
    std::string_view fieldKey;      // ... or a field's
};
inline constexpr auto kRecordLines = std::to_array<RecordLineRow>({
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Vin: "), InputBox::Text1, {}},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "VLED: "), InputBox::Text2, {}},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "ILED: "), InputBox::Text3, {}},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "建议电感值: "), std::nullopt, "inductance"},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "工作频率: "), std::nullopt, "switchingFrequency"},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率: "), std::nullopt, "dimmingFrequency"},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输出电容: "), std::nullopt, "outputCapacitance"},
    {LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "最小占空比: "), std::nullopt, "minimumDuty"},
});

// The operating envelope's outputs (operating_envelope.h), named like the
// design's: the summary in the order of ledbuck-calc's "envelope" object,
// then the quantities of each of its points in the order of a point object.
// The key is the member's name in those objects; the operating-range window
// shows each with its name and unit.
enum class EnvelopeUnit { Fraction, Seconds, Amperes, Volts, Hertz, Henries }; // SI

template <typename Of>
struct EnvelopeField {
    std::string_view key; // JSON member, lowerCamelCase with the unit
    EnvelopeUnit unit;
    std::string_view name;        // Chinese
    std::string_view englishName;
    std::optional<double> (*value)(const Of&); // nullopt where there is none
};

inline constexpr std::array<EnvelopeField<OperatingEnvelope>, kEnvelopeSummaryCount> kEnvelopeSummaryFields = {{
    {"dutyAtVinMin", EnvelopeUnit::Fraction, "最低输入电压时占空比", "Duty cycle at minimum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.dutyAtVinMin; }},
    {"dutyAtVinMax", EnvelopeUnit::Fraction, "最高输入电压时占空比", "Duty cycle at maximum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.dutyAtVinMax; }},
    {"onTimeAtVinMaxS", EnvelopeUnit::Seconds, "最高输入电压时导通时间", "On-time at maximum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.onTimeAtVinMaxS; }},
    {"offTimeAtVinMinS", EnvelopeUnit::Seconds, "最低输入电压时关断时间", "Off-time at minimum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.offTimeAtVinMinS; }},
    {"rippleAtVinMinA", EnvelopeUnit::Amperes, "最低输入电压时电感纹波", "Inductor ripple at minimum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.rippleAtVinMinA; }},
    {"rippleAtVinMaxA", EnvelopeUnit::Amperes, "最高输入电压时电感纹波", "Inductor ripple at maximum input voltage",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.rippleAtVinMaxA; }},
    {"peakCurrentMaxA", EnvelopeUnit::Amperes, "最大峰值电流", "Largest peak current",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.peakCurrentMaxA; }},
    {"inductorRmsMaxA", EnvelopeUnit::Amperes, "最大电感有效值电流", "Largest inductor RMS current",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.inductorRmsMaxA; }},
    {"inputCapacitorRmsMaxA", EnvelopeUnit::Amperes, "最大输入电容有效值电流", "Largest input capacitor RMS current",
     [](const OperatingEnvelope& e) { return e.inputCapacitorRmsMaxA; }},
    {"vinMinForOffTimeV", EnvelopeUnit::Volts, "满足最小关断时间的最低输入电压", "Lowest input voltage meeting the minimum off-time",
     [](const OperatingEnvelope& e) { return e.vinMinForOffTimeV; }},
    {"rangeFrequencyHz", EnvelopeUnit::Hertz, "全范围适用的最高工作频率", "Highest switching frequency for the whole range",
     [](const OperatingEnvelope& e) { return e.rangeFrequencyHz; }},
    {"rangeInductorE12H", EnvelopeUnit::Henries, "该频率下的E12电感值", "E12 inductor at that frequency",
     [](const OperatingEnvelope& e) { return e.rangeInductorE12H; }},
    {"ledRippleA", EnvelopeUnit::Amperes, "最高输入电压时LED纹波电流", "LED ripple current at maximum input voltage",
     [](const OperatingEnvelope& e) { return e.ledRippleA; }},
    {"ledCurrentMinA", EnvelopeUnit::Amperes, "LED电流下限", "Lowest LED current",
     [](const OperatingEnvelope& e) { return e.ledCurrentMinA; }},
    {"ledCurrentMaxA", EnvelopeUnit::Amperes, "LED电流上限", "Highest LED current",
     [](const OperatingEnvelope& e) { return e.ledCurrentMaxA; }},
    {"switchingFrequencyHz", EnvelopeUnit::Hertz, "设计工作频率", "Switching frequency of the design",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.switchingFrequencyHz; }},
    {"inductorH", EnvelopeUnit::Henries, "设计E12电感值", "E12 inductor of the design",
     [](const OperatingEnvelope& e) -> std::optional<double> { return e.inductorH; }},
}};

inline constexpr std::array<EnvelopeField<EnvelopePoint>, kEnvelopePointFieldCount> kEnvelopePointFields = {{
    {"vinV", EnvelopeUnit::Volts, "输入电压", "Input voltage",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.vinV; }},
    {"duty", EnvelopeUnit::Fraction, "占空比", "Duty cycle",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.duty; }},
    {"onTimeS", EnvelopeUnit::Seconds, "导通时间", "On-time",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.onTimeS; }},
    {"offTimeS", EnvelopeUnit::Seconds, "关断时间", "Off-time",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.offTimeS; }},
    {"rippleA", EnvelopeUnit::Amperes, "电感纹波", "Inductor ripple",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.rippleA; }},
    {"peakCurrentA", EnvelopeUnit::Amperes, "峰值电流", "Peak current",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.peakCurrentA; }},
    {"inductorRmsA", EnvelopeUnit::Amperes, "电感有效值电流", "Inductor RMS current",
     [](const EnvelopePoint& p) -> std::optional<double> { return p.inductorRmsA; }},
    {"inputCapacitorRmsA", EnvelopeUnit::Amperes, "输入电容有效值电流", "Input capacitor RMS current",
     [](const EnvelopePoint& p) { return p.inputCapacitorRmsA; }},
}};

// The losses' outputs (losses.h), in the order of ledbuck-calc's "losses"
// object, then those of each of its points. The window's loss table and
// plots name each by them.
enum class LossUnit { Volts, Watts, Celsius, Fraction }; // SI

struct LossField {
    std::string_view key; // JSON member, lowerCamelCase with the unit
    LossUnit unit;
    std::string_view name;        // Chinese
    std::string_view englishName;
    std::optional<double> LossPoint::*value;
};

inline constexpr std::optional<double> LossValue(const LossField& field, const LossPoint& point)
{
    return point.*field.value;
}

inline constexpr std::size_t kLossFieldCount = 19;
inline constexpr std::array<LossField, kLossFieldCount> kLossFields = {{
    {"outputPowerW", LossUnit::Watts, "输出功率", "Output power", &LossPoint::outputPowerW},
    {"switchConductionW", LossUnit::Watts, "开关导通损耗", "Switch conduction loss", &LossPoint::switchConductionW},
    {"switchSwitchingW", LossUnit::Watts, "开关切换损耗", "Switch switching loss", &LossPoint::switchSwitchingW},
    {"switchCapacitiveW", LossUnit::Watts, "开关电容损耗", "Switch capacitive loss", &LossPoint::switchCapacitiveW},
    {"mosfetW", LossUnit::Watts, "MOSFET损耗", "MOSFET loss", &LossPoint::mosfetW},
    {"mosfetJunctionC", LossUnit::Celsius, "MOSFET结温", "MOSFET junction temperature", &LossPoint::mosfetJunctionC},
    {"icQuiescentW", LossUnit::Watts, "IC静态损耗", "IC quiescent loss", &LossPoint::icQuiescentW},
    {"icGateDriveW", LossUnit::Watts, "IC栅极驱动损耗", "IC gate drive loss", &LossPoint::icGateDriveW},
    {"icW", LossUnit::Watts, "IC损耗", "IC loss", &LossPoint::icW},
    {"icJunctionC", LossUnit::Celsius, "IC结温", "IC junction temperature", &LossPoint::icJunctionC},
    {"diodeW", LossUnit::Watts, "二极管损耗", "Diode loss", &LossPoint::diodeW},
    {"diodeJunctionC", LossUnit::Celsius, "二极管结温", "Diode junction temperature", &LossPoint::diodeJunctionC},
    {"inductorCopperW", LossUnit::Watts, "电感铜损", "Inductor copper loss", &LossPoint::inductorCopperW},
    {"inductorCoreW", LossUnit::Watts, "电感磁芯损耗", "Inductor core loss", &LossPoint::inductorCoreW},
    {"inductorW", LossUnit::Watts, "电感损耗", "Inductor loss", &LossPoint::inductorW},
    {"senseResistorW", LossUnit::Watts, "检流电阻损耗", "Sense resistor loss", &LossPoint::senseResistorW},
    {"inputCapacitorW", LossUnit::Watts, "输入电容损耗", "Input capacitor loss", &LossPoint::inputCapacitorW},
    {"totalLossW", LossUnit::Watts, "总损耗", "Total loss", &LossPoint::totalLossW},
    {"efficiency", LossUnit::Fraction, "效率", "Efficiency", &LossPoint::efficiency},
}};

// The members of each point of the envelope, after its "vinV".
inline constexpr std::array<std::string_view, 5> kLossPointKeys = {
    "totalLossW", "efficiency", "mosfetJunctionC", "diodeJunctionC", "icJunctionC",
};

// The row of a key; the table's size when there is none.
constexpr std::size_t FieldIndex(std::string_view key)
{
    for (std::size_t i = 0; i < kDesignFields.size(); ++i)
        if (kDesignFields[i].key == key)
            return i;
    return kDesignFields.size();
}

constexpr const DesignField& FieldOf(std::string_view key) { return kDesignFields.at(FieldIndex(key)); }

// The field that a result label shows; null for the time label.
constexpr const DesignField* FieldAt(ResultLabel label)
{
    for (const DesignField& f : kDesignFields)
        if (f.label == label)
            return &f;
    return nullptr;
}

// The value of a field in its shown unit, as the interface writes it.
inline double ShownValue(const DesignField& field, const Design& design)
{
    if (field.shown)
        return design.*field.shown;
    const double v = design.*field.value * field.perShownUnit;
    return field.decimals == kNotRounded ? v : RoundToDecimals(v, field.decimals);
}

constexpr bool HasField(const ProductWindow& product, const DesignField& field)
{
    return field.products == FieldProducts::All || product.externalMosfet;
}

// The rows in the order of the signal path: by component, and within one
// component in table order.
constexpr std::array<const DesignField*, kDesignFields.size()> FieldsBySignalPath()
{
    std::array<const DesignField*, kDesignFields.size()> out{};
    std::size_t n = 0;
    for (int c = 0; c <= static_cast<int>(Component::OutputCapacitor); ++c)
        for (const DesignField& f : kDesignFields)
            if (f.component == static_cast<Component>(c))
                out[n++] = &f;
    return out;
}

// How many rows have a JSON key.
constexpr std::size_t JsonFieldCount()
{
    std::size_t n = 0;
    for (const DesignField& f : kDesignFields)
        n += !f.jsonKey.empty();
    return n;
}

namespace field_checks {

constexpr bool KeysAreUnique()
{
    for (std::size_t i = 0; i < kDesignFields.size(); ++i)
        for (std::size_t j = i + 1; j < kDesignFields.size(); ++j)
            if (kDesignFields[i].key == kDesignFields[j].key || kDesignFields[i].name == kDesignFields[j].name
                || (!kDesignFields[i].jsonKey.empty() && kDesignFields[i].jsonKey == kDesignFields[j].jsonKey))
                return false;
    return true;
}

// A caption is disambiguated by its own field's key, and exactly when
// another field has the same caption.
constexpr bool CaptionsAreDisambiguated()
{
    for (const DesignField& f : kDesignFields) {
        bool shared = false;
        for (const DesignField& g : kDesignFields)
            shared = shared || (&f != &g && !f.caption.text.empty() && f.caption.text == g.caption.text);
        if (shared ? f.caption.disambiguation != f.key : !f.caption.disambiguation.empty())
            return false;
    }
    return true;
}

// Every result label but the time shows exactly one field, and a labelled
// field has a caption.
constexpr bool LabelsAreCovered()
{
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto label = static_cast<ResultLabel>(i);
        int n = 0;
        for (const DesignField& f : kDesignFields)
            n += f.label == label && !f.caption.text.empty();
        if (n != (label == ResultLabel::Label15 ? 0 : 1))
            return false;
    }
    return true;
}

// A field that a label or record line shows has the value the calculation
// shows, not one worked out again.
constexpr bool ShownFieldsAreTheCalculations()
{
    for (const DesignField& f : kDesignFields)
        if (f.label && !f.shown)
            return false;
    return true;
}

constexpr bool RecordLinesNameFields()
{
    for (const RecordLineRow& r : kRecordLines)
        if (r.target.has_value() == (FieldIndex(r.fieldKey) < kDesignFields.size()))
            return false;
    return true;
}

// The envelope's keys and names are unique among its own and apart from
// the design's names.
template <typename Of, std::size_t N>
constexpr bool EnvelopeNamesAreUnique(const std::array<EnvelopeField<Of>, N>& fields)
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j)
            if (fields[i].key == fields[j].key || fields[i].name == fields[j].name
                || fields[i].englishName == fields[j].englishName)
                return false;
        for (const DesignField& f : kDesignFields)
            if (fields[i].name == f.name || fields[i].englishName == f.englishName)
                return false;
    }
    return true;
}

// The losses' keys and names are unique among their own and apart from the
// design's names; every point key is one of theirs.
constexpr bool LossNamesAreUnique()
{
    for (std::size_t i = 0; i < kLossFields.size(); ++i) {
        for (std::size_t j = i + 1; j < kLossFields.size(); ++j)
            if (kLossFields[i].key == kLossFields[j].key || kLossFields[i].name == kLossFields[j].name
                || kLossFields[i].englishName == kLossFields[j].englishName)
                return false;
        for (const DesignField& f : kDesignFields)
            if (kLossFields[i].name == f.name || kLossFields[i].englishName == f.englishName)
                return false;
    }
    for (const std::string_view key : kLossPointKeys) {
        bool found = false;
        for (const LossField& f : kLossFields)
            found = found || f.key == key;
        if (!found)
            return false;
    }
    return true;
}

static_assert(KeysAreUnique());
static_assert(LossNamesAreUnique());
static_assert(EnvelopeNamesAreUnique(kEnvelopeSummaryFields));
static_assert(EnvelopeNamesAreUnique(kEnvelopePointFields));
static_assert(CaptionsAreDisambiguated());
static_assert(LabelsAreCovered());
static_assert(RecordLinesNameFields());
static_assert(ShownFieldsAreTheCalculations());

} // namespace field_checks

} // namespace ledbuck

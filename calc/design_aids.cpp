/*
 * Suggests buyable parts for a completed design and flattens them for output. ComputeDesignAids
 * passes one finished record to independent helpers, each of which returns nullopt when it has
 * nothing usable to offer, so one missing choice does not affect the others. NamedSuggestions and
 * WarningNames then read only the resulting DesignAids. The record must come from a completed
 * calculation, as the helpers use its duty, times and rounded DutyMin together.
 */
#include "design_aids.h"

#include "calculate_design.h"
#include "e_series.h"
#include "frequency_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ledbuck {

namespace {

// A resistor runs at no more than half its rating.
constexpr double kPowerDerating = 2;

// Must stay in ascending order: ResistorPowerRating takes the first entry that is large enough.
constexpr std::array<PowerRating, 8> kPowerRatings{{
    {1.0 / 16, "1/16"},
    {1.0 / 10, "1/10"},
    {1.0 / 8, "1/8"},
    {1.0 / 4, "1/4"},
    {1.0 / 2, "1/2"},
    {1, "1"},
    {2, "2"},
    {3, "3"},
}};

// Picks the resistor, then works back to the current it really sets. For 0.35 A the exact value is
// 0.714 ohm; E96 offers 0.715 ohm, giving 0.3497 A, an error of about -0.1 %. At duty 0.5 it
// dissipates 0.044 W, which calls for the 1/10 W rating.
std::optional<SenseResistorChoice> SenseResistor(const PreferredSeries& series,
                                                 const DesignVariables& dv)
{
    const std::optional<double> r = NearestPreferredValue(series, kSenseVolts / dv.Iled);
    if (!r)
        return std::nullopt;
    SenseResistorChoice c{};
    c.resistance = *r;
    c.ledCurrent = kSenseVolts / c.resistance;
    c.errorPercent = (c.ledCurrent - dv.Iled) / dv.Iled * 100;
    c.power = kSenseVolts * c.ledCurrent * dv.Duty;
    c.rating = ResistorPowerRating(c.power);
    // A missing rating does not drop the choice; only a non-finite number does.
    if (!std::isfinite(c.ledCurrent) || !std::isfinite(c.errorPercent) || !std::isfinite(c.power))
        return std::nullopt;
    return c;
}

std::optional<InductorChoice> Inductor(const DesignVariables& dv)
{
    // As the calculation worked it out from the times it kept.
    const double exact = UnroundedInductance(dv);
    // Rounding up keeps the ripple from exceeding the planned one. An exact 50 uH for 0.5 A ripple
    // at 1 A becomes 56 uH, with 0.446 A ripple, a 1.223 A peak and a 1.468 A rating.
    const std::optional<double> l = PreferredValueAtOrAbove(kE12, exact);
    // A negative current with a negative LED voltage also gives a positive
    // inductance; there is nothing to buy for it.
    if (!l || !(dv.Iled > 0))
        return std::nullopt;
    InductorChoice c{};
    c.inductance = *l;
    c.ripple = InductorRipple(dv.Vled, dv.Toff, c.inductance);
    c.rippleRatio = c.ripple / dv.Iled;
    c.peakCurrent = RipplePeak(dv.Iled, c.ripple);
    // The same margin as the inductor current-rating caption (Label6).
    c.currentRating = kInductorRatingMargin * c.peakCurrent;
    for (const double v : {c.ripple, c.rippleRatio, c.peakCurrent, c.currentRating})
        if (!std::isfinite(v))
            return std::nullopt;
    return c;
}

std::optional<NoFrequencyWarning> NoFrequency(const DesignVariables& dv, const SwitchTiming& timing)
{
    if (timing.Meets(dv.Ton, dv.Toff))
        return std::nullopt;
    // Negating >= makes a NaN time count as short, which a plain < would not; a time equal to its
    // minimum is not short.
    return NoFrequencyWarning{dv.Ton, dv.Toff, !(dv.Ton >= timing.minOnTimeS), !(dv.Toff >= timing.minOffTimeS), timing};
}

} // namespace

std::optional<PowerRating> ResistorPowerRating(double power)
{
    // 0.2 W needs 0.4 W and gets 1/2 W; anything above 1.5 W, or NaN, finds no entry.
    for (const PowerRating& r : kPowerRatings)
        if (r.watts >= kPowerDerating * power)
            return r;
    return std::nullopt;
}

DesignAids ComputeDesignAids(const DesignVariables& dv, const SwitchTiming& timing)
{
    DesignAids aids;
    aids.senseE96 = SenseResistor(kE96, dv);
    aids.senseE24 = SenseResistor(kE24, dv);
    aids.inductorE12 = Inductor(dv);
    // DutyMin is in percent: 1.8 gives about 55.6, and its floor of 1 caps the ratio at 100.
    aids.contrastRatio = 100 / dv.DutyMin;
    aids.noFrequency = NoFrequency(dv, timing);
    return aids;
}

std::array<NamedSuggestion, kSuggestionCount> NamedSuggestions(const DesignAids& aids)
{
    // The member of a choice that may be missing.
    const auto of = [](const auto& choice, auto member) -> std::optional<double> {
        if (!choice)
            return std::nullopt;
        return (*choice).*member;
    };
    using R = SenseResistorChoice;
    using L = InductorChoice;
    // The rating can be missing even when the resistor is present, so the lambda, which checks one
    // level, does not cover it.
    std::optional<double> ratingE96;
    if (aids.senseE96 && aids.senseE96->rating)
        ratingE96 = aids.senseE96->rating->watts;
    // Keep the rows in step with kSuggestionCount: too many will not compile, but too few leave
    // unnamed entries at the end.
    return {{
        {"senseResistorE96Ohm", of(aids.senseE96, &R::resistance)},
        {"senseResistorE24Ohm", of(aids.senseE24, &R::resistance)},
        {"ledCurrentE96A", of(aids.senseE96, &R::ledCurrent)},
        {"ledCurrentE24A", of(aids.senseE24, &R::ledCurrent)},
        {"ledCurrentErrorE96Percent", of(aids.senseE96, &R::errorPercent)},
        {"ledCurrentErrorE24Percent", of(aids.senseE24, &R::errorPercent)},
        {"senseResistorPowerE96W", of(aids.senseE96, &R::power)},
        {"senseResistorRatingE96W", ratingE96},
        {"inductorE12H", of(aids.inductorE12, &L::inductance)},
        {"rippleE12A", of(aids.inductorE12, &L::ripple)},
        {"rippleRatioE12", of(aids.inductorE12, &L::rippleRatio)},
        {"peakCurrentE12A", of(aids.inductorE12, &L::peakCurrent)},
        {"inductorCurrentRatingE12A", of(aids.inductorE12, &L::currentRating)},
        {"contrastRatio", aids.contrastRatio},
    }};
}

double RoundToSignificantDigits(double x, int digits)
{
    if (x == 0 || !std::isfinite(x))
        return x;
    // d.ddde+xxx: correctly rounded to the digits, then read back.
    std::array<char, 40> text{};
    // The precision counts digits after the point, hence the minus one: 0.0123456 with 4 digits is
    // written as 1.235e-02. The longest text, 17 digits with sign and exponent, fits the buffer.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), x,
                                       std::chars_format::scientific, std::clamp(digits, 1, 17) - 1);
    // Starts as x because from_chars leaves it alone on failure, as when rounding up the largest
    // double passes its range.
    double rounded = x;
    std::from_chars(text.data(), written.ptr, rounded);
    return rounded;
}

std::vector<std::string_view> WarningNames(const DesignAids& aids)
{
    std::vector<std::string_view> names;
    if (aids.noFrequency)
        names.push_back(kNoFrequencyWarningName);
    return names;
}

} // namespace ledbuck

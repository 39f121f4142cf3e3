#include "rating_tables.h"

#include <array>
#include <span>

namespace ledbuck {

namespace {

// A band of a rating table: from its lower bound up to the next band's.
struct Band {
    double from;
    double rating;
    bool fromExcluded = false; // the bound itself still belongs to the band below
};

// The rating of the band that holds x. Below the second band's bound
// everything is the first band's, and what reaches the last bound (or does
// not compare, as NaN) is the last band's.
double RatingIn(std::span<const Band> bands, double x)
{
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const bool below = bands[i].fromExcluded ? x <= bands[i].from : x < bands[i].from;
        if (below)
            return bands[i - 1].rating;
    }
    return bands.back().rating;
}

// Volts by volts of input. The listed bands end at 30 and 50 V; inputs in
// the gaps take the band below.
constexpr std::array<Band, 3> kVoltageRatings = {{{0, 40}, {31, 60}, {51, 100}}};

// Amperes by amperes of peak current.
constexpr std::array<Band, 3> kDiodeCurrentRatings = {{{0, 3}, {2.601, 6}, {4.601, 10}}};

// Microfarads by amperes of LED current; 470 uF starts strictly above
// 2.00001 A.
constexpr std::array<Band, 4> kOutputCapacitors = {{{0, 47}, {0.50001, 100}, {1.00001, 220}, {2.00001, 470, true}}};

} // namespace

double VoltageRating(double vin) { return RatingIn(kVoltageRatings, vin); }

double DiodeCurrentRating(double peakCurrent) { return RatingIn(kDiodeCurrentRatings, peakCurrent); }

double OutputCapacitor(double iled) { return RatingIn(kOutputCapacitors, iled); }

} // namespace ledbuck

// CalculateDesign with the literal frequency countdown and with the shipped
// search, on a design at which no frequency qualifies (all 225001 tries) and
// on one accepted at the first try.
#include "calculate_design.h"
#include "products.h"

#include <benchmark/benchmark.h>

namespace {

const ledbuck::ProductWindow& Main01() { return ledbuck::ProductWindows().front(); }

using namespace ledbuck;

struct Design {
    double vin, vled, iled;
};
constexpr Design kWorst = {100, 3, 1};   // on-time too short even at 25 kHz
constexpr Design kEasy = {24, 12, 0.35}; // 250 kHz accepted at once
constexpr Design kMiddle = {48, 36, 1.5}; // off-time decides near 202 kHz

void Run(benchmark::State& state, FrequencySearchFunction search, Design d)
{
    for (auto _ : state) {
        DesignVariables dv;
        dv.Vin = d.vin;
        dv.Vled = d.vled;
        dv.Iled = d.iled;
        benchmark::DoNotOptimize(dv);
        const DesignOutcome o = CalculateDesignWith(search, Main01(), dv, DimmingInput::Empty());
        benchmark::DoNotOptimize(o);
        benchmark::DoNotOptimize(dv);
    }
}

} // namespace

BENCHMARK_CAPTURE(Run, Literal_Worst, SearchFrequencyLiteral, kWorst);
BENCHMARK_CAPTURE(Run, Shipped_Worst, SearchFrequency, kWorst);
BENCHMARK_CAPTURE(Run, Literal_Middle, SearchFrequencyLiteral, kMiddle);
BENCHMARK_CAPTURE(Run, Shipped_Middle, SearchFrequency, kMiddle);
BENCHMARK_CAPTURE(Run, Literal_Easy, SearchFrequencyLiteral, kEasy);
BENCHMARK_CAPTURE(Run, Shipped_Easy, SearchFrequency, kEasy);

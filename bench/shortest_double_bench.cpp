// The number writer of ledbuck-calc's answers against std::to_chars, which
// writes the same bytes: nanoseconds per number over values shaped like a
// design's results (six decades either side of 1, not round).
#include "shortest_double.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<double> DesignLikeValues()
{
    constexpr int kCount = 4096;
    constexpr double kDecades = 6;
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-kDecades, kDecades);
    std::vector<double> values;
    values.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        values.push_back(std::pow(10.0, exponent(random)) * (i % 3 + 1) / 7.0);
    return values;
}

void ShortestDouble(benchmark::State& state)
{
    const std::vector<double> values = DesignLikeValues();
    char text[ledbuck::kShortestDoubleRoom];
    for (auto _ : state)
        for (const double v : values) {
            benchmark::DoNotOptimize(ledbuck::WriteShortestDouble(text, v));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void ToChars(benchmark::State& state)
{
    const std::vector<double> values = DesignLikeValues();
    char text[ledbuck::kShortestDoubleRoom];
    for (auto _ : state)
        for (const double v : values) {
            benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, v).ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

} // namespace

BENCHMARK(ShortestDouble);
BENCHMARK(ToChars);

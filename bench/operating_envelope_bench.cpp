// What the operating envelope adds to a design, in process: the design of
// the targets alone (DesignFor), with the envelope worked out, and with the
// envelope also written as ledbuck-calc's "envelope" member. Through
// --jsonl, pipe and parsing included, bench/envelope-throughput measures it.
#include "design.h"
#include "envelope_json.h"
#include "operating_envelope.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace ledbuck;

const DesignTargets kTargets = {48, 36, 1.5, DimmingInput::Number(0.2)};
constexpr double kVinMinShare = 0.9;

const ProductWindow& Product() { return ProductWindows().front(); }

void DesignOnly(benchmark::State& state)
{
    for (auto _ : state) {
        Design d = DesignFor(Product(), kTargets);
        benchmark::DoNotOptimize(d);
    }
}

void DesignAndEnvelope(benchmark::State& state)
{
    for (auto _ : state) {
        const Design d = DesignFor(Product(), kTargets);
        EnvelopeResult e = ComputeOperatingEnvelope(*EnvelopeDesignOf(d), {.vinMinV = kVinMinShare * kTargets.vin});
        benchmark::DoNotOptimize(e);
    }
}

void DesignAndEnvelopeWritten(benchmark::State& state)
{
    std::string out;
    for (auto _ : state) {
        const Design d = DesignFor(Product(), kTargets);
        const EnvelopeResult e =
            ComputeOperatingEnvelope(*EnvelopeDesignOf(d), {.vinMinV = kVinMinShare * kTargets.vin});
        out.clear();
        AppendEnvelopeMember(out, e);
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(DesignOnly);
BENCHMARK(DesignAndEnvelope);
BENCHMARK(DesignAndEnvelopeWritten);

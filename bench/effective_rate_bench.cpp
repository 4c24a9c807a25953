// The effective rate of a credit and its two inverses, for a ten-year mortgage with disagio.

#include <benchmark/benchmark.h>

#include "core/credit/effective_rate.h"

namespace {

using namespace domora;

const RateTerms kTenYears{100, 120, 1, 1, 1};

void BM_EffectiveRateOf(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EffectiveRateOf(9600, 800, kTenYears));
}
BENCHMARK(BM_EffectiveRateOf)->Unit(benchmark::kMicrosecond);

void BM_NominalRateFor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(NominalRateFor(9600, 900, kTenYears));
}
BENCHMARK(BM_NominalRateFor)->Unit(benchmark::kMicrosecond);

void BM_PayoutRateFor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PayoutRateFor(800, 900, kTenYears));
}
BENCHMARK(BM_PayoutRateFor)->Unit(benchmark::kMicrosecond);

} // namespace

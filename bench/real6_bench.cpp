// Real6 arithmetic: the schedule and tax engines run tens of thousands of these per plan.

#include <benchmark/benchmark.h>

#include "core/base/real6.h"

namespace {

using domora::Real6;

// A monthly interest step of a loan: debt * rate / 1200, added, an instalment taken off.
void BM_Real6MonthlyStep(benchmark::State& state) {
    const Real6 rate(8.25);
    const Real6 instalment(1234.5);
    for (auto _ : state) {
        Real6 debt(150000);
        for (int month = 0; month < 480; ++month) {
            debt += debt * rate / Real6(1200);
            debt -= instalment;
        }
        benchmark::DoNotOptimize(debt);
    }
    state.SetItemsProcessed(state.iterations() * 480 * 4);
}
BENCHMARK(BM_Real6MonthlyStep);

} // namespace

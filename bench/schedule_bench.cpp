// CalculateSchedules for a full financing: six credits of all four kinds running 40 years.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"
#include "forty_year_financing.h"

namespace {

using namespace domora;
using domora::bench::fortyYearFinancing;

void BM_CalculateSchedulesSixCreditsFortyYears(benchmark::State& state) {
    const CreditList credits = fortyYearFinancing();
    auto set = std::make_unique<ScheduleSet>();
    ScriptedDialogue dialogue;
    for (auto _ : state) {
        CalculateSchedules(credits, *set, dialogue);
        benchmark::DoNotOptimize(set->sum().totalPayment);
    }
    state.counters["months"] = set->FinancingMonths();
    state.counters["shortest"] = [&] {
        int shortest = kMaxDurationMonths;
        for (const CreditSchedule& c : set->schedules())
            shortest = std::min(shortest, int(c.durationMonths));
        return shortest;
    }();
}
BENCHMARK(BM_CalculateSchedulesSixCreditsFortyYears)->Unit(benchmark::kMicrosecond);

} // namespace

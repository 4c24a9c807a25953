// The full tax table of forty years, every summary and detail value of every year, computed
// as the tax window and the report compute them (each cell its whole chain, nothing cached),
// for a house with a rented part and a study, financed by six credits.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/tax_values.h"
#include "forty_year_financing.h"
#include "forty_year_household.h"

namespace {

using namespace domora;

struct BenchPlan {
    PersonRecord person;
    PropertyRecord property;
    std::unique_ptr<ScheduleSet> schedules = std::make_unique<ScheduleSet>();
    TaxBasis basis;

    BenchPlan()
        : person(domora::bench::fortyYearHousehold()), property(domora::bench::fortyYearHouse()) {
        ScriptedDialogue dialogue;
        CalculateSchedules(domora::bench::fortyYearFinancing(), *schedules, dialogue);
        basis = PrepareTaxBasis(person, property, *schedules, dialogue);
    }
    TaxInputs inputs() { return TaxInputs{person, property, *schedules, basis}; }
};

void BM_TaxTableFortyYears(benchmark::State& state) {
    BenchPlan plan;
    const TaxInputs in = plan.inputs();
    std::int64_t checksum = 0;
    for (auto _ : state) {
        for (int a = 0; a < 40; ++a) {
            // The order of a row of the window: values 1 to 5 of both tables, then the child
            // building allowance and the saving.
            for (int kind = 1; kind <= 5; ++kind) {
                checksum += TaxSummaryValue(in, kind, a);
                checksum += TaxDetailValue(in, kind, a);
            }
            checksum += TaxDetailValue(in, int(TaxDetail::ChildBuildingAllowance), a);
            checksum += TaxSummaryValue(in, int(TaxSummary::TaxSaving), a);
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.counters["years"] = TaxYearCount(plan.basis);
}
BENCHMARK(BM_TaxTableFortyYears)->Unit(benchmark::kMillisecond);

void BM_TotalTaxSaving(benchmark::State& state) {
    BenchPlan plan;
    const TaxInputs in = plan.inputs();
    for (auto _ : state)
        benchmark::DoNotOptimize(TotalTaxSaving(in));
}
BENCHMARK(BM_TotalTaxSaving)->Unit(benchmark::kMicrosecond);

} // namespace

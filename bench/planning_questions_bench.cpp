// The planning questions on the six-credit forty-year financing: the budget (the credits
// scaled to the largest total the household's reserve carries), the goal seek on its first
// mortgage, and the effective rate of the whole financing.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/credit/financing_rate.h"
#include "core/credit/goal_seek.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/financing_budget.h"
#include "forty_year_financing.h"
#include "forty_year_household.h"

namespace {

using namespace domora;

struct BenchPlan {
    PersonRecord person = bench::fortyYearHousehold();
    PropertyRecord property = bench::fortyYearHouse();
    CreditList credits = bench::fortyYearFinancing();
    std::unique_ptr<ScheduleSet> schedules = std::make_unique<ScheduleSet>();
    TaxBasis basis;

    BenchPlan() {
        ScriptedDialogue dialogue;
        CalculateSchedules(credits, *schedules, dialogue);
        basis = PrepareTaxBasis(person, property, *schedules, dialogue);
    }
};

// state.range(0): the years checked (0: the longest fixed-rate period).
void BM_FinancingBudget(benchmark::State& state) {
    BenchPlan plan;
    const BudgetQuery query{0, int(state.range(0))};
    std::int64_t total = 0;
    for (auto _ : state) {
        const BudgetAnswer a =
            FinancingBudget(plan.person, plan.property, plan.credits, plan.basis, query);
        total = a.total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["total"] = double(total);
}
BENCHMARK(BM_FinancingBudget)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

const MortgageCredit& firstMortgage(const CreditList& credits) {
    return *credits.creditAt<MortgageCredit>(1);
}

void BM_RepaymentForTerm(benchmark::State& state) {
    const CreditList credits = bench::fortyYearFinancing();
    for (auto _ : state)
        benchmark::DoNotOptimize(RepaymentForTerm(firstMortgage(credits), 300));
}
BENCHMARK(BM_RepaymentForTerm)->Unit(benchmark::kMillisecond);

void BM_LoanForInstalment(benchmark::State& state) {
    const CreditList credits = bench::fortyYearFinancing();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoanForInstalment(firstMortgage(credits), 120000));
}
BENCHMARK(BM_LoanForInstalment)->Unit(benchmark::kMillisecond);

void BM_FinancingEffectiveRate(benchmark::State& state) {
    const CreditList credits = bench::fortyYearFinancing();
    for (auto _ : state)
        benchmark::DoNotOptimize(FinancingEffectiveRate(credits));
}
BENCHMARK(BM_FinancingEffectiveRate)->Unit(benchmark::kMillisecond);

} // namespace

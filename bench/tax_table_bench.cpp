// The full tax table of forty years, every summary and detail value of every year, computed
// as the tax window and the report compute them (each cell its whole chain, nothing cached),
// for a house with a rented part and a study, financed by six credits.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/tax_values.h"
#include "forty_year_financing.h"

namespace {

using namespace domora;

struct BenchPlan {
    PersonRecord person;
    PropertyRecord property;
    std::unique_ptr<ScheduleSet> schedules = std::make_unique<ScheduleSet>();
    TaxBasis basis;

    BenchPlan() {
        PersonData& b = person.buyer;
        b.familyStatus = FamilyStatus::MarriedTwoEarners;
        b.salaryMonths = 1300;
        b.monthlySalary = 6500;
        b.childAllowances = 200;
        b.churchTaxRate = 900;
        person.coBuyer.salaryMonths = 1200;
        person.coBuyer.monthlySalary = 2500;
        person.coBuyer.churchTaxRate = 800;
        person.coBuyer.incomeIncrease = 200;
        person.capitalIncome = 15000;

        property.goal = Goal::Buy;
        property.purchaseDate = MonthDate::fromMonthYear(1, 1994);
        property.completionDate = MonthDate::fromMonthYear(1, 1994);
        property.moveInDate = MonthDate::fromMonthYear(4, 1994);
        property.livingArea = 180;
        property.rentedArea = 60;
        property.studyArea = 15;
        property.monthlyRent = 90000;
        property.rentIncrease = 200;
        property.depreciationMethod = DepreciationMethod::DecliningNew;
        property.priceOrSiteCosts = 650000;
        property.landCost = 150000;
        property.developmentAreaAct = 1;
        property.modernisationCosts = 60000;
        for (std::size_t k = 0; k < kUpkeepRows; ++k)
            property.upkeep[k].total = 300 + 100 * std::int32_t(k);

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

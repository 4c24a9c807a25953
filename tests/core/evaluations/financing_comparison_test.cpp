// The comparison of financings: the texts of a column, the order in which picks fill the
// columns, and the plan's pick of its financing put back after each column.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/notation.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/financing_comparison.h"
#include "core/evaluations/tax_values.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

std::unique_ptr<CreditList> financingOf(const MortgageCredit& m) {
    auto credits = std::make_unique<CreditList>();
    credits->put(1, std::make_unique<MortgageCredit>(m));
    return credits;
}

// A household, a house and three financings; the last ("Bank C") is picked.
std::unique_ptr<Workspace> comparedPlan() {
    auto ws = std::make_unique<Workspace>();
    TaxPlan sample;
    std::array<EntryList, kAreaCount> lists;
    lists[0].add(makeEntry("Familie", std::make_unique<PersonRecord>(sample.person)));
    lists[1].add(makeEntry("Haus", std::make_unique<PropertyRecord>(sample.property)));
    lists[2].add(makeEntry("Sparkasse Überlingen",
                           financingOf(interestOnly(240000, 1000, monthOf(1, 1994)))));
    MortgageCredit b = interestOnly(100000, 800, monthOf(4, 1994));
    b.initialRepaymentRate = 400;
    b.repaymentAfterFixed = 400;
    lists[2].add(makeEntry("Bank B", financingOf(b)));
    lists[2].add(makeEntry("Bank C", std::make_unique<CreditList>()));
    ws->plan.replaceLists(std::move(lists));
    return ws;
}

const PlanEntry& financing(Workspace& ws, const char* name) {
    return *ws.plan.list(DataArea::Financing).find(name);
}

TEST(ComparisonColumn, TextsOfAFinancing) {
    auto ws = comparedPlan();
    ws->plan.selection(DataArea::Financing).pick(&financing(*ws, "Sparkasse Überlingen"));
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    const ComparisonColumn c = comparisonColumnOf(*ws, dialogue);
    EXPECT_EQ(c.name, "Sparkasse Üb");
    EXPECT_EQ(c.loanSum, "240.000");
    EXPECT_EQ(c.start, "01/1994");
    EXPECT_EQ(c.duration, "39J / 11M");
    EXPECT_EQ(c.maxMonthlyPayment, "2.000");
    EXPECT_EQ(c.residualAfter5Years, "240.000");
    EXPECT_EQ(c.totalCost, "958.000");
    // 10 % paid monthly, as the single credit's rate by the price-quotation rules.
    EXPECT_EQ(c.effectiveRate, "10,48 %");
    EXPECT_EQ(c.totalTaxSaving, formatNumber(TotalTaxSaving(*taxInputsOf(*ws)), 0));
}

TEST(ComparisonColumn, AFinancingWithoutCreditsIsReadAtItsFirstMonth) {
    auto ws = comparedPlan();
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    const ComparisonColumn c = comparisonColumnOf(*ws, dialogue);
    EXPECT_EQ(c.name, "Bank C");
    EXPECT_EQ(c.loanSum, "0");
    EXPECT_EQ(c.start, "01/1900");
    EXPECT_EQ(c.duration, "0J / 0M");
    EXPECT_EQ(c.totalCost, "0");
    EXPECT_EQ(c.effectiveRate, "");
}

TEST(FinancingComparison, PicksFillTheColumnsInTurn) {
    auto ws = comparedPlan();
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    FinancingComparison comparison;
    comparison.setUp(*ws, dialogue);
    EXPECT_EQ(comparison.lastColumn(), 0);
    EXPECT_EQ(comparison.column(0).name, "Bank C");

    const AreaSelection before = ws->plan.selection(DataArea::Financing);
    struct Step {
        const char* pick;
        int last;
        std::array<const char*, 3> names;
    };
    const Step steps[] = {
        {"Bank B", 1, {"Bank C", "Bank B", ""}},
        {"Sparkasse Überlingen", 2, {"Bank C", "Bank B", "Sparkasse Üb"}},
        // The third pick overwrites the plan's own financing, the fourth the first pick.
        {"Bank B", 2, {"Bank B", "Bank B", "Sparkasse Üb"}},
        {"Bank C", 2, {"Bank B", "Bank C", "Sparkasse Üb"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pick);
        comparison.pick(*ws, financing(*ws, step.pick), dialogue);
        EXPECT_EQ(comparison.lastColumn(), step.last);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(comparison.column(i).name, step.names[std::size_t(i)]) << i;
        // The plan's pick is put back; the schedules stay those of the picked entry.
        const AreaSelection& after = ws->plan.selection(DataArea::Financing);
        EXPECT_EQ(after.currentName, before.currentName);
        EXPECT_EQ(after.current, before.current);
    }
    EXPECT_TRUE(ws->schedules.count() == 0);
}

TEST(FinancingComparison, TheSameFinancingTwiceGivesTwoEqualColumns) {
    auto ws = comparedPlan();
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    FinancingComparison comparison;
    comparison.setUp(*ws, dialogue);
    comparison.pick(*ws, financing(*ws, "Bank B"), dialogue);
    comparison.pick(*ws, financing(*ws, "Bank B"), dialogue);
    const ComparisonColumn& a = comparison.column(1);
    const ComparisonColumn& b = comparison.column(2);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.loanSum, b.loanSum);
    EXPECT_EQ(a.duration, b.duration);
    EXPECT_EQ(a.totalTaxSaving, b.totalTaxSaving);
    EXPECT_EQ(a.totalCost, b.totalCost);
    EXPECT_EQ(a.start, "04/1994");
}

TEST(FinancingComparison, NeedsAllThreePicks) {
    Workspace ws;
    ScriptedDialogue dialogue;
    EXPECT_FALSE(prepareEvaluation(ws, dialogue));
    EXPECT_EQ(dialogue.beepCount(), 1);
}

} // namespace

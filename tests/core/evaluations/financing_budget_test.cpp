#include "core/evaluations/financing_budget.h"

#include <gtest/gtest.h>

#include "core/credit/credit_variants.h"
#include "core/evaluations/budget_page.h"
#include "core/evaluations/liquidity.h"
#include "tax_fixtures.h"

namespace domora {
namespace {

using testing_tax::interestOnly;
using testing_tax::monthOf;
using testing_tax::TaxPlan;

// 5000 DM a month, 1202 DM tax, 650 DM pension and unemployment, 600 DM health insurance,
// 1000 DM living costs and 200 DM upkeep, none of them growing: 1348 DM are available in
// every month.
TaxPlan constantHousehold() {
    TaxPlan plan;
    PersonData& b = plan.person.buyer;
    b.pensionRate = 1000;
    b.unemploymentRate = 300;
    b.healthRate = 1200;
    plan.person.totalExpenses = 12000;
    plan.person.expenses[0].total = 0;
    plan.person.livingCostIncrease = 0;
    plan.property.totalUpkeep = 2400;
    plan.property.upkeepIncrease = 0;
    plan.prepare();
    return plan;
}

BudgetAnswer budgetOf(TaxPlan& plan, BudgetQuery query = {}) {
    return FinancingBudget(plan.person, plan.property, plan.credits, plan.basis, query);
}

// The lowest reserve of the first `months` months with the credits scaled to `total`.
std::int32_t lowestReserve(TaxPlan& plan, std::int64_t total, int months) {
    return tightestReserve(plan.person, plan.property, scaledCredits(plan.credits, total),
                           plan.basis, months)
        .reserve;
}

TEST(FinancingBudget, TheHouseholdAvailableAmountIsAsComputedByHand) {
    TaxPlan plan = constantHousehold();
    for (int k : {0, 30, 59})
        EXPECT_EQ(LiquidityOf(plan.inputs(), k).available, 1348) << k;
}

struct FloorCase {
    std::int32_t floor;
    std::int64_t total;
    std::int32_t reserve;
};

class ConstantHousehold : public ::testing::TestWithParam<FloorCase> {};

// One interest-only credit at 8 %: L / 150 DM a month, shown to the even neighbour, must stay
// within 1348 DM less the floor.
TEST_P(ConstantHousehold, CarriesTheLoanWhoseInterestTheReserveCovers) {
    TaxPlan plan = constantHousehold();
    const BudgetAnswer a = budgetOf(plan, {GetParam().floor, 0});
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(a.fits);
    EXPECT_FALSE(a.atLimit);
    EXPECT_EQ(a.total, GetParam().total);
    EXPECT_EQ(a.months, 60); // the credit's fixed-rate period
    EXPECT_EQ(a.tightestMonth, 0);
    EXPECT_EQ(a.tightestDate, monthOf(1, 1994));
    EXPECT_EQ(a.tightestReserve, GetParam().reserve);
    ASSERT_NE(a.credits.creditAt<MortgageCredit>(1), nullptr);
    EXPECT_EQ(a.credits.creditAt<MortgageCredit>(1)->loanAmount, GetParam().total);
    // One DM more breaks the floor.
    EXPECT_LT(lowestReserve(plan, a.total + 1, a.months), GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(Floors, ConstantHousehold,
                         ::testing::Values(FloorCase{0, 202275, 0}, FloorCase{300, 157275, 300},
                                           FloorCase{1348, 75, 1348}, FloorCase{-500, 277275, -500}));

// Living costs that grow by 5 % a year and an annuity of constant instalment: the reserve
// is tightest in January of the last year checked.
TEST(FinancingBudget, FindsTheTightestMonthInALaterYear) {
    TaxPlan plan = constantHousehold();
    plan.person.livingCostIncrease = 500;
    MortgageCredit m = interestOnly(150000, 800, monthOf(1, 1994));
    m.initialRepaymentRate = 100;
    m.repaymentAfterFixed = 100;
    plan.setCredit(m);
    plan.prepare();
    const BudgetAnswer a = budgetOf(plan, {0, 5});
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.months, 60);
    EXPECT_EQ(a.tightestMonth, 48);
    EXPECT_EQ(a.tightestDate, monthOf(1, 1998));
    EXPECT_GE(a.tightestReserve, 0);
    EXPECT_EQ(lowestReserve(plan, a.total, a.months), a.tightestReserve);
    EXPECT_LT(lowestReserve(plan, a.total + 1, a.months), 0);
    // Fewer years checked leave room for more.
    EXPECT_GT(budgetOf(plan, {0, 1}).total, a.total);
}

TEST(FinancingBudget, TheTextsOfTheWindow) {
    TaxPlan plan = constantHousehold();
    const BudgetAnswer a = budgetOf(plan);
    const BudgetTexts t = budgetTextsOf(a, plan.credits, monthOf(1, 1994));
    EXPECT_EQ(t.current, "200.000");
    EXPECT_EQ(t.total, "202.275");
    EXPECT_EQ(t.months, "60 Monate (01/1994 bis 12/1998)");
    EXPECT_EQ(t.tightestMonth, "01/1994");
    EXPECT_EQ(t.tightestReserve, "0");
    EXPECT_EQ(t.note, "");
    EXPECT_EQ(t.credits, std::vector<std::string>{"1. Kredit (Hypothekendarlehen): 202.275 DM"});
    const BudgetAnswer none = budgetOf(plan, {5000, 0});
    EXPECT_FALSE(budgetTextsOf(none, plan.credits, monthOf(1, 1994)).note.empty());
}

TEST(FinancingBudget, AHouseholdWithoutAReserveCarriesNothing) {
    TaxPlan plan = constantHousehold();
    const BudgetAnswer a = budgetOf(plan, {1349, 0});
    ASSERT_TRUE(a.ok());
    EXPECT_FALSE(a.fits);
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(a.tightestReserve, 1348);
}

TEST(FinancingBudget, StopsAtTheLargestAmountTheFieldsHold) {
    TaxPlan plan = constantHousehold();
    const BudgetAnswer a = budgetOf(plan, {-100000000, 0});
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(a.atLimit);
    EXPECT_EQ(a.total, 9999999);
}

TEST(FinancingBudget, NeedsACredit) {
    TaxPlan plan = constantHousehold();
    plan.credits = CreditList();
    EXPECT_EQ(budgetOf(plan).error, BudgetError::NoCredits);
}

TEST(FinancingBudget, ChecksTheLongestFixedPeriodOrTheWholeFinancing) {
    CreditList credits;
    MortgageCredit shortFixed = interestOnly(1000, 800, monthOf(1, 1994));
    shortFixed.fixedRateMonths = 60;
    MortgageCredit longFixed = shortFixed;
    longFixed.fixedRateMonths = 120;
    credits.put(1, std::make_unique<MortgageCredit>(shortFixed));
    credits.put(2, std::make_unique<MortgageCredit>(longFixed));
    EXPECT_EQ(defaultBudgetMonths(credits), 120);
    CreditList variable;
    MortgageCredit v = interestOnly(10000, 800, monthOf(1, 1994));
    v.variableRate = true;
    v.fixedMonthlyRate = 1000;
    variable.put(1, std::make_unique<MortgageCredit>(v));
    EXPECT_EQ(defaultBudgetMonths(variable), 11);
}

} // namespace
} // namespace domora

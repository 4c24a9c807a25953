// The liquidity of a month: salaries, insurance ceilings, tax, living and home costs, the
// payments to the lenders.

#include <string>

#include <gtest/gtest.h>

#include "core/evaluations/liquidity.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

struct SalaryCase {
    const char* name;
    std::int32_t salaryMonths;
    double gross;
};

class LiquiditySalary : public ::testing::TestWithParam<SalaryCase> {};

TEST_P(LiquiditySalary, SpreadsFewerThanTwelveSalariesOnly) {
    TaxPlan plan;
    plan.person.buyer.salaryMonths = GetParam().salaryMonths;
    plan.person.buyer.monthlySalary = 4000;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(LiquidityOf(in, 0).grossIncome.toDouble(), GetParam().gross);
}

INSTANTIATE_TEST_SUITE_P(Salaries, LiquiditySalary,
                         ::testing::Values(SalaryCase{"Thirteen", 1300, 4000},
                                           SalaryCase{"Twelve", 1200, 4000},
                                           SalaryCase{"Six", 600, 2000}, SalaryCase{"None", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InsuranceCase {
    const char* name;
    std::int32_t monthlySalary;
    std::int32_t pensionRate;
    double social;
    double health;
};

class LiquidityInsurance : public ::testing::TestWithParam<InsuranceCase> {};

TEST_P(LiquidityInsurance, RatesUpToTheCeilingsOrFixedAmounts) {
    const InsuranceCase& c = GetParam();
    TaxPlan plan;
    PersonData& b = plan.person.buyer;
    b.monthlySalary = c.monthlySalary;
    b.pensionRate = c.pensionRate;
    b.unemploymentRate = c.pensionRate < 0 ? -1 : 300;
    b.healthRate = c.pensionRate < 0 ? -1 : 1200;
    b.pensionAmount = 500;
    b.unemploymentAmount = 150;
    b.healthAmount = 400;
    const TaxInputs in = plan.prepare();
    const LiquidityMonth m = LiquidityOf(in, 0);
    EXPECT_NEAR(m.socialInsurance.toDouble(), c.social, 1e-6);
    EXPECT_NEAR(m.healthInsurance.toDouble(), c.health, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Salaries, LiquidityInsurance,
                         ::testing::Values(
                             // 10 % pension and 3 % unemployment insurance, 12 % health insurance.
                             InsuranceCase{"BelowTheCeilings", 5000, 1000, 650, 600},
                             InsuranceCase{"BetweenTheCeilings", 6000, 1000, 780, 684},
                             InsuranceCase{"AboveBothCeilings", 9000, 1000, 988, 684},
                             InsuranceCase{"FixedAmounts", 9000, -1, 650, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rent of 1200 DM a month among 30,000 DM of yearly expenses; 2,400 DM upkeep a year;
// moving in July 1994.
TaxPlan movingInJuly() {
    TaxPlan plan;
    plan.person.totalExpenses = 30000;
    plan.person.expenses[0].total = 14400;
    plan.person.livingCostIncrease = 0;
    plan.property.totalUpkeep = 2400;
    plan.property.moveInDate = monthOf(7, 1994);
    return plan;
}

TEST(Liquidity, TheMoveInMonthDropsTheRentAndAddsTheUpkeep) {
    TaxPlan plan = movingInJuly();
    const TaxInputs in = plan.prepare();
    const LiquidityMonth june = LiquidityOf(in, 5);
    EXPECT_EQ(june.livingCosts.toDouble(), 2500.0);
    EXPECT_TRUE(june.homeCosts.isZero());
    const LiquidityMonth july = LiquidityOf(in, 6);
    EXPECT_EQ(july.livingCosts.toDouble(), 1300.0);
    EXPECT_EQ(july.homeCosts.toDouble(), 200.0);
    // The upkeep grows by its 3 % from the next calendar year on.
    EXPECT_NEAR(LiquidityOf(in, 12).homeCosts.toDouble(), 206, 1e-6);
    // Without a move-in date the home is lived in from the start.
    plan.property.moveInDate = MonthDate(-1);
    EXPECT_EQ(LiquidityOf(plan.prepare(), 0).homeCosts.toDouble(), 200.0);
}

TEST(Liquidity, FromGrossIncomeToTheReserve) {
    TaxPlan plan = movingInJuly();
    PersonData& b = plan.person.buyer;
    b.pensionRate = 1000;
    b.unemploymentRate = 300;
    b.healthRate = 1200;
    const TaxInputs in = plan.prepare();
    const LiquidityMonth m = LiquidityOf(in, 6);
    EXPECT_EQ(m.month, monthOf(7, 1994));
    EXPECT_EQ(m.grossIncome.toDouble(), 5000.0);
    // The basic tariff of twelve times the month's income: 14,423 DM on 60,000 DM.
    EXPECT_NEAR(m.taxDeduction.toDouble(), 14423.0 / 12, 1e-6);
    EXPECT_EQ(m.netPay, 5000 - 1202 - 650 - 600);
    EXPECT_EQ(m.available, m.netPay - 200 - 1300);
    // 200,000 DM at 8 % without repayment.
    EXPECT_NEAR(m.financingCosts.toDouble(), 200000 * 0.08 / 12, 1e-6);
    EXPECT_EQ(m.reserve, m.available - 1333);
    EXPECT_EQ(shownDm(m.taxDeduction), 1202);
}

TEST(Liquidity, TheRentOfTheLetPartCountsPerRentedMonth) {
    TaxPlan plan;
    plan.property.rentedArea = 30;
    plan.property.monthlyRent = 90050;
    plan.property.completionDate = monthOf(4, 1994);
    plan.property.moveInDate = monthOf(4, 1994);
    const TaxInputs in = plan.prepare();
    // 900.50 DM a month for the nine months from April, to the even neighbour: 900.
    EXPECT_EQ(LiquidityOf(in, 0).grossIncome.toDouble(), 5000.0 + 900);
}

TEST(Liquidity, TheLastMonthIsIndex480) {
    TaxPlan plan;
    MortgageCredit m = interestOnly(200000, 800, monthOf(1, 1994));
    m.initialRepaymentRate = 100;
    m.repaymentAfterFixed = 100;
    plan.setCredit(m);
    const TaxInputs in = plan.prepare();
    const LiquidityMonth last = LiquidityOf(in, 480);
    EXPECT_EQ(last.month, monthOf(1, 2034));
    const CreditSchedule& sum = in.schedules.sum();
    EXPECT_EQ(last.financingCosts, sum.interest[480] + sum.repayment[480]);
    // Beyond the schedules nothing is paid.
    EXPECT_TRUE(LiquidityOf(in, 481).financingCosts.isZero());
}

TEST(Liquidity, AFinancingWithoutCreditsCostsNothing) {
    TaxPlan plan;
    plan.credits = CreditList();
    const TaxInputs in = plan.prepare();
    ASSERT_EQ(in.schedules.FinancingStart().raw, 0);
    for (int k : {0, 1, 480})
        EXPECT_TRUE(LiquidityOf(in, k).financingCosts.isZero()) << k;
}

} // namespace

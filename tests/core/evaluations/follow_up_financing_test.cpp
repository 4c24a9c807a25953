#include <cmath>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/evaluations/follow_up_financing.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

double interestFrom(const CreditSchedule& c, int q) {
    double sum = 0;
    for (; q < kMonthIndexCount; ++q)
        sum += c.interest[std::size_t(q)].toDouble();
    return sum;
}

const FollowUpRow* rowOf(const FollowUpCredit& f, int step) {
    for (const FollowUpRow& r : f.rows)
        if (r.step == step)
            return &r;
    return nullptr;
}

// At the estimated rate, with the repayment the annuity already had, the follow-up is the rest
// of the schedule: the engine's months and interest after the fixed period. (A repayment given
// for after the fixed period is a percentage of the debt then, so it starts a new annuity.)
struct ContinuationCase {
    const char* name;
    std::int32_t rateAfterFixed;      // hundredths of a percent
    std::int32_t repaymentAfterFixed; // hundredths, -1 not given
};

class FollowUpContinues : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(FollowUpContinues, AsTheScheduleDoes) {
    MortgageCredit m = fixedMortgage();
    m.fixedRateMonths = 60;
    m.rateAfterFixed = GetParam().rateAfterFixed;
    m.repaymentAfterFixed = GetParam().repaymentAfterFixed;
    CreditList credits;
    putCredit(credits, 1, m);
    const auto calc = calculate(credits);
    const CreditSchedule& c = *calc->set.schedule(1);

    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].slot, 1);
    EXPECT_EQ(f[0].kind, CreditKind::Mortgage);
    EXPECT_EQ(f[0].fixedEnd, monthOf(1, 1999));
    EXPECT_DM(f[0].residualDebt, c.residualDebt[60].toDouble());
    const FollowUpRow* row = rowOf(f[0], 0);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->rate, m.rateAfterFixed / 100.0);
    // The engine's instalment after the fixed period (raised only for a higher rate).
    EXPECT_NEAR(row->instalment, c.payment[61].toDouble(), 0.005);
    EXPECT_NEAR(row->months, c.durationMonths - 60, 1);
    // The engine books no interest in its final instalment; one month's interest at most.
    EXPECT_NEAR(row->totalInterest, interestFrom(c, 60), 10.0);
    EXPECT_NEAR(row->totalCost, f[0].residualDebt + row->totalInterest, 0.01);
    EXPECT_EQ(row->residualLeft, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, FollowUpContinues,
                         ::testing::Values(ContinuationCase{"SameRateRepaymentKept", 800, -1},
                                           ContinuationCase{"HigherRateRepaymentKept", 1000, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FollowUp, EveryRowKeepsTheRepaymentAndHigherRatesPayOffSooner) {
    MortgageCredit m = fixedMortgage();
    m.fixedRateMonths = 120;
    m.rateAfterFixed = 750;
    m.repaymentAfterFixed = 200;
    CreditList credits;
    putCredit(credits, 1, m);
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].rows.size(), kFollowUpRateSteps.size());
    EXPECT_DOUBLE_EQ(f[0].repaymentRate, 2.0);
    const double debt = f[0].residualDebt;
    for (std::size_t i = 0; i < f[0].rows.size(); ++i) {
        const FollowUpRow& r = f[0].rows[i];
        EXPECT_EQ(r.step, kFollowUpRateSteps[i]);
        EXPECT_DOUBLE_EQ(r.rate, 7.5 + r.step);
        EXPECT_NEAR(r.instalment, debt * (r.rate + 2.0) / 1200.0, 1e-9);
        EXPECT_EQ(r.residualLeft, 0.0);
        if (i > 0) {
            EXPECT_LT(r.months, f[0].rows[i - 1].months);
            EXPECT_GT(r.totalInterest, f[0].rows[i - 1].totalInterest);
        }
    }
}

TEST(FollowUp, ARepaymentTooSmallForTheYearsLeftLeavesDebt) {
    MortgageCredit m = fixedMortgage();
    m.fixedRateMonths = 240;
    m.repaymentAfterFixed = 10; // 0.10 % a year
    CreditList credits;
    putCredit(credits, 1, m);
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    const FollowUpRow* row = rowOf(f[0], 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->months, kLastMonthIndex - 240);
    EXPECT_GT(row->residualLeft, 0.5 * f[0].residualDebt);
    EXPECT_NEAR(row->totalCost, f[0].residualDebt - row->residualLeft + row->totalInterest, 0.01);
}

TEST(FollowUp, ALifeInsuranceLoanPaysInterestOnlyToTheEndOfItsTerm) {
    LifeInsuranceCredit v = lifeInsurance(); // 100000 DM, 30 years, fixed 120 months
    CreditList credits;
    putCredit(credits, 2, v);
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].slot, 2);
    EXPECT_EQ(f[0].kind, CreditKind::LifeInsurance);
    EXPECT_DM(f[0].residualDebt, 100000);
    const FollowUpRow* row = rowOf(f[0], 0);
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->instalment, 550.0, 1e-9);
    EXPECT_EQ(row->months, 360 - 120);
    EXPECT_NEAR(row->totalCost, 550.0 * 240, 1e-6);
    const FollowUpRow* higher = rowOf(f[0], 2);
    ASSERT_TRUE(higher);
    EXPECT_NEAR(higher->instalment, 100000 * 8.6 / 1200, 1e-9);
}

TEST(FollowUp, OnlyCreditsWithDebtAfterAFixedPeriodAreListed) {
    CreditList credits;
    MortgageCredit paidInTime = fixedMortgage();
    paidInTime.fixedRateMonths = 400; // the loan ends after 331 months
    MortgageCredit noFixedPeriod = fixedMortgage();
    noFixedPeriod.fixedRateMonths = 0;
    putCredit(credits, 1, paidInTime);
    putCredit(credits, 2, noFixedPeriod);
    putCredit(credits, 3, variableMortgage(900));
    putCredit(credits, 4, buildingSavings());
    MortgageCredit listed = fixedMortgage();
    listed.fixedRateMonths = 36;
    putCredit(credits, 5, listed);
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].slot, 5);
}

TEST(FollowUp, RatesBelowZeroAreLeftOut) {
    MortgageCredit m = fixedMortgage();
    m.rateAfterFixed = 100; // 1 %: the step -2 would be -1 %
    CreditList credits;
    putCredit(credits, 1, m);
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].rows.size(), kFollowUpRateSteps.size() - 1);
    EXPECT_EQ(f[0].rows.front().step, -1);
    EXPECT_EQ(f[0].rows.front().rate, 0.0);
}

} // namespace

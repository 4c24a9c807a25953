#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

double at(const MonthSeries& series, int q) {
    return series[std::size_t(q)].toDouble();
}

TEST(LifeInsuranceSchedule, PaysInterestAndContributionsOverTheTerm) {
    LifeInsuranceCredit v = lifeInsurance();
    v.termYears = 20;
    const auto r = calculateOne(v);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.settlementCode, 1 + 256 + 65536 + 4 * (1 << 24));
    EXPECT_DM(c.instalment.toDouble(), 550.0);
    EXPECT_DM(c.monthlyExtra.toDouble(), 200.0);
    ASSERT_EQ(c.durationMonths, 240);
    for (int q : {0, 1, 119, 120, 239}) {
        SCOPED_TRACE(q);
        EXPECT_DM(at(c.residualDebt, q), 100000.0);
        EXPECT_DM(at(c.interest, q), 550.0);
        EXPECT_DM(at(c.repayment, q), 200.0);
        EXPECT_DM(at(c.payment, q), 750.0);
    }
    for (int q : {240, 300, kLastMonthIndex}) {
        SCOPED_TRACE(q);
        EXPECT_EQ(at(c.residualDebt, q), 0.0);
        EXPECT_EQ(at(c.payment, q), 0.0);
        EXPECT_DM(at(c.cumulativePayment, q), 240 * 750.0);
    }
    EXPECT_DM(c.totalInterest.toDouble(), 240 * 550.0);
    EXPECT_EQ(c.totalRepayment.toDouble(), 0.0);
    EXPECT_EQ(c.maxRepayment.toDouble(), 0.0);
    EXPECT_DM(c.avgPayment.toDouble(), 750.0);
    EXPECT_DM(c.maxYearPayment.toDouble(), 12 * 750.0);
    EXPECT_EQ(c.maxYearRepayment.toDouble(), 0.0);
    EXPECT_EQ(c.yearRepayment[0].toDouble(), 0.0);
}

TEST(LifeInsuranceSchedule, StartingSixMonthsLaterStillRunsItsFullTerm) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage(monthOf(1, 1994)));
    LifeInsuranceCredit v = lifeInsurance(monthOf(7, 1994));
    v.termYears = 10;
    putCredit(credits, 2, v);
    const auto r = calculate(credits);
    const CreditSchedule& c = *r->set.schedule(2);
    EXPECT_EQ(c.durationMonths, 120);
    EXPECT_EQ(at(c.residualDebt, 5), 0.0);
    EXPECT_DM(at(c.residualDebt, 6), 100000.0);
    EXPECT_DM(at(c.residualDebt, 125), 100000.0);
    EXPECT_EQ(at(c.residualDebt, 126), 0.0);
    EXPECT_DM(at(c.payment, 125), 750.0);
    EXPECT_EQ(at(c.payment, 126), 0.0);
}

TEST(LifeInsuranceSchedule, QuarterlyInstalmentsAndTheRateAfterTheFixedPeriod) {
    LifeInsuranceCredit v = lifeInsurance();
    v.instalmentPeriod = 3;
    v.fixedRateMonths = 12;
    v.rateAfterFixed = 720;
    v.feesRate = 50;
    const auto r = calculateOne(v);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_DM(c.oneTimeCosts.toDouble(), 500.0);
    EXPECT_DM(at(c.payment, 0), 500.0);
    EXPECT_EQ(at(c.interest, 0), 0.0);
    EXPECT_DM(at(c.interest, 2), 3 * 550.0);
    EXPECT_DM(at(c.payment, 2), 3 * 750.0);
    EXPECT_DM(at(c.cumulativePayment, 2), 500.0 + 3 * 750.0);
    // From month 12 on (January of the second year) the new rate applies.
    EXPECT_DM(c.currentRate.toDouble(), 7.2);
    EXPECT_DM(c.instalment.toDouble(), 600.0);
    EXPECT_DM(at(c.interest, 14), 3 * 600.0);
    EXPECT_DM(at(c.repayment, 14), 3 * 200.0);
}

} // namespace

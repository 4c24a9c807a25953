#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

double at(const MonthSeries& series, int q) {
    return series[std::size_t(q)].toDouble();
}

TEST(FixedRateSchedule, AnnuityOfTheWorkedExample) {
    const auto r = calculateOne(fixedMortgage());
    ASSERT_EQ(r->set.count(), 1);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_DM(c.instalment.toDouble(), 750.0);
    EXPECT_NEAR(at(c.payment, 0), 750.00, 0.005);
    EXPECT_NEAR(at(c.interest, 0), 666.67, 0.005);
    EXPECT_NEAR(at(c.repayment, 0), 83.33, 0.005);
    EXPECT_NEAR(at(c.residualDebt, 1), 99916.67, 0.005);

    ASSERT_EQ(c.durationMonths, 331);
    const int last = 330;
    EXPECT_NEAR(at(c.payment, last), 508.0, 0.5);
    EXPECT_EQ(at(c.interest, last), 0.0);
    EXPECT_EQ(at(c.repayment, last), at(c.payment, last));
    EXPECT_EQ(at(c.residualDebt, last + 1), 0.0);
    EXPECT_NEAR(c.totalRepayment.toDouble(), 100000.0, 0.01);
    EXPECT_NEAR(c.totalPayment.toDouble(), c.totalRepayment.toDouble() + c.totalInterest.toDouble(),
                0.01);
    EXPECT_EQ(r->set.FinancingMonths(), 331);
    EXPECT_EQ(r->set.FinancingStart(), monthOf(1, 1994));
}

TEST(FixedRateSchedule, QuarterlyInterestSettlement) {
    MortgageCredit m = fixedMortgage();
    m.interestPeriod = 3;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(at(c.interest, 0), 0.0);
    EXPECT_EQ(at(c.interest, 1), 0.0);
    EXPECT_NEAR(at(c.interest, 2), 1985.00, 0.005);
    EXPECT_NEAR(at(c.repayment, 2), -1235.00, 0.005);
    EXPECT_EQ(c.durationMonths, 326);
}

struct RateChangeCase {
    const char* name;
    std::int32_t rateAfterFixed;
    bool raises;
};

class FixedRateAfterFixedPeriod : public testing::TestWithParam<RateChangeCase> {};

TEST_P(FixedRateAfterFixedPeriod, OnlyAHigherRateRaisesTheInstalment) {
    MortgageCredit m = fixedMortgage();
    m.rateAfterFixed = GetParam().rateAfterFixed;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    const double debt = at(c.residualDebt, 60);
    const double raise = debt * (m.rateAfterFixed - 800) / 100.0 / 1200.0;
    const double expected = 750.0 + (GetParam().raises ? raise : 0.0);
    EXPECT_NEAR(c.instalment.toDouble(), expected, 1e-6);
    EXPECT_NEAR(at(c.payment, 60), expected, 1e-6);
    EXPECT_NEAR(at(c.interest, 60), debt * m.rateAfterFixed / 100.0 / 1200.0, 1e-6);
    EXPECT_DM(c.currentRate.toDouble(), m.rateAfterFixed / 100.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedRateAfterFixedPeriod,
                         testing::Values(RateChangeCase{"Higher", 950, true},
                                         RateChangeCase{"Equal", 800, false},
                                         RateChangeCase{"Lower", 650, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedRateSchedule, CreditsStartingInJanuaryAndJulySettleOnTheSameCalendarMonths) {
    MortgageCredit january = fixedMortgage(monthOf(1, 1994));
    MortgageCredit july = fixedMortgage(monthOf(7, 1994));
    for (MortgageCredit* m : {&january, &july})
        m->interestPeriod = m->repaymentPeriod = m->instalmentPeriod = 3;
    CreditList credits;
    putCredit(credits, 1, january);
    putCredit(credits, 2, july);
    const auto r = calculate(credits);
    ASSERT_EQ(r->set.count(), 2);
    EXPECT_EQ(r->set.FinancingStart(), monthOf(1, 1994));
    const CreditSchedule& second = *r->set.schedule(2);
    EXPECT_EQ(at(second.residualDebt, 5), 0.0);
    EXPECT_EQ(at(second.residualDebt, 6), 100000.0);
    for (const CreditSchedule& c : r->set.schedules()) {
        SCOPED_TRACE(c.title);
        for (int q = 0; q < 24; ++q) {
            const bool quarterEnd = (q + 1) % 3 == 0;
            const bool running = c.slotIndex == 1 || q >= 6;
            EXPECT_EQ(at(c.interest, q) > 0, quarterEnd && running) << "month index " << q;
            EXPECT_EQ(at(c.payment, q) > 0, quarterEnd && running) << "month index " << q;
        }
    }
    // July and August count as the months since the last instalment of the second credit.
    EXPECT_DM(at(second.payment, 8), 3 * 750.0);
}

TEST(FixedRateSchedule, SettlementMonthsFollowTheCalendarNotTheStart) {
    MortgageCredit m = fixedMortgage(monthOf(2, 1994));
    m.interestPeriod = 3;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(at(c.interest, 0), 0.0);
    EXPECT_GT(at(c.interest, 1), 0.0); // March
    EXPECT_EQ(at(c.interest, 2), 0.0);
    EXPECT_GT(at(c.interest, 4), 0.0); // June
}

TEST(FixedRateSchedule, YearlySeriesAndOneTimeCosts) {
    MortgageCredit m = fixedMortgage(monthOf(7, 1994));
    m.feesRate = 100; // 1 % of the loan
    m.otherCosts = 500;
    m.insurancePremium = 20;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_DM(c.oneTimeCosts.toDouble(), 1500.0);
    EXPECT_DM(at(c.payment, 0), 750.0 + 20.0 + 1500.0);
    EXPECT_DM(at(c.cumulativePayment, 1), 2 * 770.0 + 1500.0);
    EXPECT_DM(c.maxPayment.toDouble(), 770.0);
    // July to December 1994, then a whole year.
    EXPECT_DM(c.yearPayment[0].toDouble(), 6 * 770.0 + 1500.0);
    EXPECT_DM(c.yearPayment[1].toDouble(), 12 * 770.0);
    EXPECT_DM(c.maxYearPayment.toDouble(), 12 * 770.0);
    const double total = c.totalPayment.toDouble();
    EXPECT_DM(at(c.cumulativePayment, kLastMonthIndex), total);
    EXPECT_NEAR(c.avgPayment.toDouble(), (total - 1500.0) / c.durationMonths, 1e-6);
}

TEST(VariableRateSchedule, PaysTheFixedMonthlyRateAtTheMonthsRate) {
    MortgageCredit m = variableMortgage(1000);
    m.monthlyRates[1] = 600;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.settlementCode, 1 + 2 * (1 << 24));
    EXPECT_DM(c.instalment.toDouble(), 1000.0);
    EXPECT_NEAR(at(c.interest, 0), 666.67, 0.005);
    EXPECT_NEAR(at(c.repayment, 0), 333.33, 0.005);
    EXPECT_NEAR(at(c.interest, 1), at(c.residualDebt, 1) * 0.06 / 12, 1e-6);
}

TEST(VariableRateSchedule, SpecialRepaymentAboveTheDebtPaysOnlyTheDebtAndInterest) {
    MortgageCredit m = variableMortgage(1000);
    m.specialRepayments[2] = 500000;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    const double debt = at(c.residualDebt, 2);
    EXPECT_NEAR(at(c.payment, 2), debt + debt * 0.08 / 12, 1e-6);
    EXPECT_NEAR(at(c.repayment, 2), debt, 1e-6);
    EXPECT_EQ(at(c.residualDebt, 3), 0.0);
    EXPECT_EQ(c.durationMonths, 3);
    EXPECT_EQ(at(c.payment, 3), 0.0);
}

struct HeaderRoundingCase {
    const char* name;
    std::int32_t loan, feesRate, otherCosts, payoutRate;
    double oneTimeCosts, disagio;
};

class MortgageHeaderRounding : public testing::TestWithParam<HeaderRoundingCase> {};

TEST_P(MortgageHeaderRounding, WholeDmWithTiesToEven) {
    const auto& p = GetParam();
    MortgageCredit m = fixedMortgage();
    m.loanAmount = p.loan;
    m.feesRate = p.feesRate;
    m.otherCosts = p.otherCosts;
    m.payoutRate = p.payoutRate;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.oneTimeCosts.toDouble(), p.oneTimeCosts);
    EXPECT_EQ(c.disagio.toDouble(), p.disagio);
}

INSTANTIATE_TEST_SUITE_P(
    Halves, MortgageHeaderRounding,
    testing::Values(HeaderRoundingCase{"HalfDownToEven", 5000, 5, 0, 9995, 2, 2},
                    HeaderRoundingCase{"HalfUpToEven", 5000, 7, 0, 9993, 4, 4},
                    HeaderRoundingCase{"OtherCostsJoinBeforeRounding", 5000, 5, 1, 10000, 4, 0},
                    HeaderRoundingCase{"NotGivenCountsZero", 100000, -1, -1, -1, 0, 100000},
                    HeaderRoundingCase{"Ordinary", 123457, 50, 300, 9600, 917, 4938}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MortgageHeader, CarriesRatesAndPeriods) {
    MortgageCredit m = fixedMortgage();
    m.repaymentPeriod = 12;
    m.interestPeriod = 3;
    m.instalmentPeriod = 1;
    m.repaymentAfterFixed = 250;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.settlementCode, 12 + 256 * 3 + 65536 * 1 + (1 << 24));
    EXPECT_EQ(c.title, "1");
    EXPECT_EQ(c.slotIndex, 1);
    EXPECT_DM(c.nominalRate.toDouble(), 8.0);
    EXPECT_DM(c.repaymentRate.toDouble(), 1.0);
    EXPECT_DM(c.repaymentAfterFixed.toDouble(), 2.5);
    EXPECT_EQ(c.fixedRateMonths, 60);
    EXPECT_EQ(c.startMonth, monthOf(1, 1994));
}

} // namespace

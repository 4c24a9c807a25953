#include <cmath>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

double at(const MonthSeries& series, int q) {
    return series[std::size_t(q)].toDouble();
}

TEST(BuildingSavingsSchedule, LoanWithoutInterimFinancingStartsAtTheAllotment) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage(monthOf(1, 1994)));
    putCredit(credits, 2, buildingSavings(monthOf(7, 1994)));
    const auto r = calculate(credits);
    const CreditSchedule& c = *r->set.schedule(2);
    EXPECT_EQ(c.settlementCode, 2 + 3 * (1 << 24));
    EXPECT_EQ(c.startMonth, monthOf(7, 1994));
    EXPECT_DM(c.loanAmount.toDouble(), 60000.0);
    EXPECT_DM(c.instalment.toDouble(), 600.0);
    EXPECT_EQ(at(c.residualDebt, 5), 0.0);
    EXPECT_DM(at(c.residualDebt, 6), 60000.0);
    EXPECT_DM(at(c.payment, 6), 600.0);
    EXPECT_DM(at(c.interest, 6), 225.0);
    EXPECT_DM(at(c.repayment, 6), 375.0);
    EXPECT_DM(at(c.residualDebt, 7), 60000.0 - 375.0);
    // The header's rates and monthly extra stay 0.
    EXPECT_EQ(c.nominalRate.toDouble(), 0.0);
    EXPECT_EQ(c.monthlyExtra.toDouble(), 0.0);
    EXPECT_NEAR(c.totalRepayment.toDouble(), 60000.0, 0.01);
    const int e = 6 + c.durationMonths;
    EXPECT_LE(at(c.residualDebt, e), 0.1);
    EXPECT_GT(at(c.residualDebt, e - 1), 0.1);
    EXPECT_DM(r->set.TotalLoanAmount().toDouble(), 160000.0);
}

TEST(BuildingSavingsSchedule, InterimFinancingPaysInterestWhileTheSavingsGrow) {
    BuildingSavingsCredit b = buildingSavings(monthOf(1, 1995));
    b.interimFinancing = true;
    b.interimMonths = 12;
    b.insurancePremium = 15;
    const auto r = calculateOne(b);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.startMonth, monthOf(1, 1994));
    for (int q = 0; q < 12; ++q) {
        SCOPED_TRACE(q);
        EXPECT_NEAR(at(c.interest, q), 583.33, 0.005);
        EXPECT_DM(at(c.payment, q), at(c.interest, q));
        EXPECT_EQ(at(c.repayment, q), 0.0);
        EXPECT_DM(at(c.residualDebt, q), 100000.0);
    }
    const double grown = 40000.0 * std::pow(1.0 + 0.03 / 12, 12);
    EXPECT_NEAR(c.loanAmount.toDouble(), 100000.0 - grown, 1e-4);
    EXPECT_DM(at(c.residualDebt, 12), c.loanAmount.toDouble());
    EXPECT_DM(at(c.payment, 12), 600.0 + 15.0);
    EXPECT_DM(c.maxResidualDebt.toDouble(), 100000.0);
    EXPECT_DM(r->set.TotalLoanAmount().toDouble(), c.loanAmount.toDouble());
    EXPECT_GT(c.durationMonths, 12);
    EXPECT_NEAR(c.avgPayment.toDouble(), c.totalPayment.toDouble() / c.durationMonths, 1e-6);
    EXPECT_DM(at(c.cumulativePayment, kLastMonthIndex), c.totalPayment.toDouble());
    double yearSum = 0;
    for (const Real6& y : c.yearPayment)
        yearSum += y.toDouble();
    EXPECT_NEAR(yearSum, c.totalPayment.toDouble(), 1e-4);
}

struct InterimRatesCase {
    const char* name;
    std::int32_t secondEntry;
    double secondMonthInterest;
};

class BuildingSavingsInterimRates : public testing::TestWithParam<InterimRatesCase> {};

TEST_P(BuildingSavingsInterimRates, SecondEntryDecidesWhetherTheListIsUsedMonthByMonth) {
    BuildingSavingsCredit b = buildingSavings();
    b.interimFinancing = true;
    b.interimMonths = 6;
    b.interimRates.fill(900);
    b.interimRates[0] = 700;
    b.interimRates[1] = GetParam().secondEntry;
    const auto r = calculateOne(b);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_NEAR(at(c.interest, 0), 583.33, 0.005);
    EXPECT_NEAR(at(c.interest, 1), GetParam().secondMonthInterest, 0.005);
    const bool perMonth = GetParam().secondEntry > 50;
    EXPECT_NEAR(at(c.interest, 5), perMonth ? 750.0 : 583.33, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Entries, BuildingSavingsInterimRates,
                         testing::Values(InterimRatesCase{"Zero", 0, 583.33},
                                         InterimRatesCase{"HalfPercent", 50, 583.33},
                                         InterimRatesCase{"AboveHalfPercent", 51, 42.50},
                                         InterimRatesCase{"Filled", 800, 666.67}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoveringBalanceCase {
    const char* name;
    bool interim;
    std::int32_t savedBalance;
    int durationMonths;
};

class BuildingSavingsCoveringBalance : public testing::TestWithParam<CoveringBalanceCase> {};

TEST_P(BuildingSavingsCoveringBalance, LeavesNoLoanAndNoNegativeDebt) {
    const auto& p = GetParam();
    BuildingSavingsCredit b = buildingSavings();
    b.savedBalance = p.savedBalance;
    b.interimFinancing = p.interim;
    b.interimMonths = p.interim ? 6 : 0;
    const auto r = calculateOne(b);
    ASSERT_EQ(r->set.count(), 1);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.durationMonths, p.durationMonths);
    EXPECT_EQ(c.loanAmount.toDouble(), 0.0);
    EXPECT_EQ(r->set.TotalLoanAmount().toDouble(), 0.0);
    for (int q = 0; q <= kLastMonthIndex; ++q)
        ASSERT_GE(at(c.residualDebt, q), 0.0) << q;
    EXPECT_EQ(c.totalRepayment.toDouble(), 0.0);
    EXPECT_FALSE(std::isnan(c.avgPayment.toDouble()));
    if (p.durationMonths == 0) {
        EXPECT_EQ(c.avgPayment.toDouble(), 0.0);
        EXPECT_EQ(c.avgInterest.toDouble(), 0.0);
        EXPECT_EQ(c.avgRepayment.toDouble(), 0.0);
    } else {
        EXPECT_NEAR(c.avgInterest.toDouble(), 583.33, 0.005);
    }
    EXPECT_EQ(r->set.FinancingMonths(), p.durationMonths);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, BuildingSavingsCoveringBalance,
    testing::Values(CoveringBalanceCase{"BalanceAboveTheSum", false, 120000, 0},
                    CoveringBalanceCase{"InterimThenNothingLeft", true, 100000, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildingSavingsSchedule, InterimPhaseStopsAtTheLastMonthIndex) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage(monthOf(1, 1994)));
    BuildingSavingsCredit b = buildingSavings(monthOf(1, 2040));
    b.interimFinancing = true;
    b.interimMonths = 400; // starts in 1994 + 672 - 400 months
    b.interimRates.fill(700);
    putCredit(credits, 2, b);
    BuildingSavingsCredit late = buildingSavings(monthOf(6, 2030));
    late.interimFinancing = true;
    late.interimMonths = 200;
    putCredit(credits, 3, late);
    const auto r = calculate(credits);
    ASSERT_EQ(r->set.count(), 3);
    for (const CreditSchedule& c : r->set.schedules()) {
        SCOPED_TRACE(c.title);
        const int s = c.startMonth.raw - r->set.FinancingStart().raw;
        EXPECT_LE(s + c.durationMonths, kLastMonthIndex);
        EXPECT_LE(c.durationMonths, kMaxDurationMonths);
    }
    EXPECT_LE(r->set.FinancingMonths(), kLastMonthIndex);
}

} // namespace

#include <cmath>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

double at(const MonthSeries& series, int q) {
    return series[std::size_t(q)].toDouble();
}

void expectAllZero(const CreditSchedule& c) {
    for (const MonthSeries* series :
         {&c.payment, &c.repayment, &c.interest, &c.cumulativePayment, &c.residualDebt})
        for (const Real6& v : *series)
            ASSERT_EQ(v.toDouble(), 0.0);
    for (const YearSeries* series : {&c.yearPayment, &c.yearRepayment, &c.yearInterest})
        for (const Real6& v : *series)
            ASSERT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(c.totalPayment.toDouble(), 0.0);
    EXPECT_EQ(c.maxPayment.toDouble(), 0.0);
    EXPECT_EQ(c.maxYearPayment.toDouble(), 0.0);
    EXPECT_EQ(c.loanAmount.toDouble(), 0.0);
    EXPECT_EQ(c.durationMonths, 0);
}

TEST(ScheduleSet, EmptyFinancingGivesAnEmptySetEvenAfterAnotherFinancing) {
    ScheduleSet set;
    ScriptedDialogue dialogue;
    CreditList previous;
    putCredit(previous, 1, fixedMortgage());
    CalculateSchedules(previous, set, dialogue);
    ASSERT_EQ(set.count(), 1);

    CalculateSchedules(CreditList{}, set, dialogue);
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.schedule(1), nullptr);
    EXPECT_EQ(set.FinancingStart().raw, 0);
    EXPECT_EQ(set.FinancingMonths(), 0);
    EXPECT_EQ(set.TotalLoanAmount().toDouble(), 0.0);
    expectAllZero(set.sum());
    EXPECT_EQ(dialogue.beepCount(), 0);
}

TEST(ScheduleSet, CreditsWithoutLoanGetNoScheduleAndReadersMapBySlot) {
    CreditList credits;
    MortgageCredit noLoan = fixedMortgage();
    noLoan.loanAmount = 0;
    LifeInsuranceCredit noLifeLoan = lifeInsurance();
    noLifeLoan.loanAmount = -1;
    BuildingSavingsCredit covered = buildingSavings();
    covered.savedBalance = covered.contractSum;
    putCredit(credits, 1, noLoan);
    putCredit(credits, 2, fixedMortgage());
    putCredit(credits, 3, noLifeLoan);
    putCredit(credits, 4, covered);
    putCredit(credits, 5, lifeInsurance());
    const auto r = calculate(credits);
    ASSERT_EQ(r->set.count(), 2);
    EXPECT_EQ(r->set.schedule(1)->slotIndex, 2);
    EXPECT_EQ(r->set.schedule(1)->title, "2");
    EXPECT_EQ(r->set.schedule(2)->slotIndex, 5);
    EXPECT_EQ(r->set.schedule(2)->title, "5");
    EXPECT_EQ(r->set.schedule(3), nullptr);
    EXPECT_EQ(r->set.schedule(0), nullptr);
    EXPECT_EQ(creditKindOf(credits, *r->set.schedule(2)), CreditKind::LifeInsurance);
    ASSERT_NE(creditOf<LifeInsuranceCredit>(credits, *r->set.schedule(2)), nullptr);
    EXPECT_EQ(creditOf<LifeInsuranceCredit>(credits, *r->set.schedule(2))->loanAmount, 100000);
    EXPECT_EQ(creditOf<MortgageCredit>(credits, *r->set.schedule(2)), nullptr);
}

TEST(ScheduleSet, SumScheduleAddsTheCreditsMonthByMonth) {
    CreditList credits;
    MortgageCredit m = fixedMortgage(monthOf(1, 1994));
    m.otherCosts = 1000;
    putCredit(credits, 1, m);
    LifeInsuranceCredit v = lifeInsurance(monthOf(7, 1994));
    v.termYears = 10;
    putCredit(credits, 3, v);
    const auto r = calculate(credits);
    const ScheduleSet& set = r->set;
    ASSERT_EQ(set.count(), 2);
    const CreditSchedule& a = *set.schedule(1);
    const CreditSchedule& b = *set.schedule(2);
    const CreditSchedule& sum = set.sum();

    EXPECT_EQ(set.FinancingStart(), monthOf(1, 1994));
    EXPECT_EQ(set.FinancingMonths(), 331);
    EXPECT_EQ(sum.durationMonths, 331);
    EXPECT_EQ(sum.startMonth, monthOf(1, 1994));
    EXPECT_DM(set.TotalLoanAmount().toDouble(), 200000.0);
    EXPECT_DM(sum.loanAmount.toDouble(), 200000.0);
    EXPECT_DM(sum.totalPayment.toDouble(), a.totalPayment.toDouble() + b.totalPayment.toDouble());
    EXPECT_DM(sum.totalInterest.toDouble(),
              a.totalInterest.toDouble() + b.totalInterest.toDouble());
    for (int q : {0, 5, 6, 100, 125, 126, 330}) {
        SCOPED_TRACE(q);
        EXPECT_DM(at(sum.payment, q), at(a.payment, q) + at(b.payment, q));
        EXPECT_DM(at(sum.interest, q), at(a.interest, q) + at(b.interest, q));
        EXPECT_DM(at(sum.repayment, q), at(a.repayment, q) + at(b.repayment, q));
        EXPECT_DM(at(sum.residualDebt, q), at(a.residualDebt, q) + at(b.residualDebt, q));
        EXPECT_DM(at(sum.cumulativePayment, q),
                  at(a.cumulativePayment, q) + at(b.cumulativePayment, q));
    }
    EXPECT_DM(at(sum.payment, 0), 750.0 + 1000.0);
    EXPECT_DM(at(sum.payment, 6), 750.0 + 750.0);
    // A credit's own maximum leaves out its one-time costs; the sum's takes the summed months.
    EXPECT_DM(a.maxPayment.toDouble(), 750.0);
    EXPECT_DM(sum.maxPayment.toDouble(), 1750.0);
    for (int q = 332; q <= kLastMonthIndex; ++q) {
        ASSERT_EQ(at(sum.payment, q), 0.0);
        ASSERT_EQ(at(sum.residualDebt, q), 0.0);
        ASSERT_NEAR(at(sum.cumulativePayment, q), sum.totalPayment.toDouble(), 1e-4);
    }
    for (int y = 0; y < kYearIndexCount; ++y)
        EXPECT_DM(sum.yearPayment[std::size_t(y)].toDouble(),
                  a.yearPayment[std::size_t(y)].toDouble() +
                      b.yearPayment[std::size_t(y)].toDouble());
    EXPECT_DM(sum.maxYearPayment.toDouble(), 12 * 1500.0);
    EXPECT_EQ(sum.avgPayment.toDouble(), 0.0);
    EXPECT_EQ(sum.maxResidualDebt.toDouble(), 0.0);
}

struct LongRunCase {
    const char* name;
    MonthDate secondStart;
    std::int32_t repaymentRate;
};

class ScheduleSetBounds : public testing::TestWithParam<LongRunCase> {};

// Whatever the credits, no series runs past month index 480.
TEST_P(ScheduleSetBounds, DurationsStayInsideTheSeries) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage(monthOf(1, 1994)));
    MortgageCredit second = fixedMortgage(GetParam().secondStart);
    second.initialRepaymentRate = GetParam().repaymentRate;
    putCredit(credits, 2, second);
    LifeInsuranceCredit life = lifeInsurance(GetParam().secondStart);
    life.termYears = 60;
    putCredit(credits, 3, life);
    const auto r = calculate(credits);
    const ScheduleSet& set = r->set;
    ASSERT_EQ(set.count(), 3);
    EXPECT_LE(set.FinancingMonths(), kLastMonthIndex);
    for (const CreditSchedule& c : set.schedules()) {
        SCOPED_TRACE(c.title);
        EXPECT_LE(c.durationMonths, kMaxDurationMonths);
        const std::int64_t s = std::int64_t(c.startMonth.raw) - set.FinancingStart().raw;
        if (s <= kLastMonthIndex) {
            EXPECT_LE(s + c.durationMonths, kLastMonthIndex);
        }
        // Nothing spilled into the series that follow in memory.
        if (s > 0) {
            EXPECT_EQ(at(c.repayment, 0), 0.0);
        }
        EXPECT_FALSE(std::isnan(c.avgPayment.toDouble()));
    }
    EXPECT_EQ(r->dialogue.beepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScheduleSetBounds,
                         testing::Values(LongRunCase{"NeverPaidOff", monthOf(1, 1994), 0},
                                         LongRunCase{"LateAndLong", monthOf(1, 2020), 10},
                                         LongRunCase{"StartsInTheLastMonth", monthOf(1, 2034), 100},
                                         LongRunCase{"StartsAfterFortyYears", monthOf(6, 2040),
                                                     100},
                                         LongRunCase{"DateNotGiven", MonthDate(-1), 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleSet, NeverPaidOffRunsToTheLastMonthIndex) {
    MortgageCredit m = fixedMortgage();
    m.initialRepaymentRate = 0;
    const auto r = calculateOne(m);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.durationMonths, kMaxDurationMonths);
    EXPECT_DM(at(c.residualDebt, kLastMonthIndex), 100000.0);
    EXPECT_DM(at(c.interest, kLastMonthIndex - 1), 666.666667);
    EXPECT_EQ(at(c.payment, kLastMonthIndex), 0.0);
}

TEST(ScheduleSet, AScheduleWithoutMonthsHasZeroAverages) {
    MortgageCredit m = fixedMortgage();
    m.loanAmount = -5000; // given, but nothing to repay
    m.otherCosts = 300;
    const auto r = calculateOne(m);
    ASSERT_EQ(r->set.count(), 1);
    const CreditSchedule& c = *r->set.schedule(1);
    EXPECT_EQ(c.durationMonths, 0);
    EXPECT_EQ(c.avgPayment.toDouble(), 0.0);
    EXPECT_EQ(c.avgInterest.toDouble(), 0.0);
    EXPECT_EQ(c.avgRepayment.toDouble(), 0.0);
    EXPECT_DM(c.totalPayment.toDouble(), 300.0);
    EXPECT_EQ(r->set.FinancingMonths(), 0);
}

TEST(ScheduleSet, AnUnknownKindIsNotComputed) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage());
    CreditSchedule c;
    c.settlementCode = 1 + 9 * (1 << 24);
    c.slotIndex = 1;
    c.loanAmount = Real6(1000);
    // The schedule held the months of another computation: none of them stays.
    for (MonthSeries* series :
         {&c.payment, &c.repayment, &c.interest, &c.cumulativePayment, &c.residualDebt})
        series->fill(Real6(7));
    const ScheduleCalendar calendar(monthOf(1, 1994));
    EXPECT_FALSE(computeCreditSchedule(c, credits, calendar));
    EXPECT_EQ(at(c.residualDebt, 0), 0.0);
    EXPECT_EQ(at(c.payment, kLastMonthIndex), 0.0);
    // A kind whose slot holds another credit is not computed either.
    c.settlementCode = 1 + 3 * (1 << 24);
    c.cumulativePayment.fill(Real6(7));
    EXPECT_FALSE(computeCreditSchedule(c, credits, calendar));
    EXPECT_EQ(at(c.cumulativePayment, 240), 0.0);
}

} // namespace

#include "core/credit/schedule_set.h"

#include <algorithm>
#include <memory>

#include "core/credit/building_savings_schedule.h"
#include "core/credit/life_insurance_schedule.h"
#include "core/credit/mortgage_schedule.h"

namespace domora {

namespace {

// A search for the earliest start month begins here.
constexpr std::int32_t kLatestFinancingStart = 32767;

// A schedule as a new one, but for its month and year series: its computation writes them
// whole.
void resetFigures(CreditSchedule& c) {
    static_cast<ScheduleFigures&>(c) = ScheduleFigures();
}

bool buildHeader(CreditSchedule& c, const CreditList& credits, int slot) {
    switch (credits.kind(slot)) {
    case CreditKind::Mortgage: {
        const auto* r = credits.creditAt<MortgageCredit>(slot);
        return r && buildMortgageHeader(c, slot, *r);
    }
    case CreditKind::BuildingSavings: {
        const auto* b = credits.creditAt<BuildingSavingsCredit>(slot);
        return b && buildBuildingSavingsHeader(c, slot, *b);
    }
    case CreditKind::LifeInsurance: {
        const auto* v = credits.creditAt<LifeInsuranceCredit>(slot);
        return v && buildLifeInsuranceHeader(c, slot, *v);
    }
    default:
        return false;
    }
}

// Entries 0..count-1 of a series of the sum: each adds up the credits' entries in slot order.
// A credit's month series hold 0 outside its months (its cumulative payment carries on after
// them), so every credit goes into every month: adding 0 changes no sum.
template <class Series, class Owner>
void sumOfCredits(CreditSchedule& sum, std::span<const CreditSchedule> schedules,
                  Series Owner::*series, std::size_t count) {
    std::array<const Real6*, kMaxCreditSchedules> terms{};
    std::size_t n = 0;
    for (const CreditSchedule& c : schedules)
        terms[n++] = (c.*series).data();
    Real6::sumSeries(std::span(sum.*series).first(count), std::span(terms).first(n));
}

void sumUp(CreditSchedule& sum, std::span<const CreditSchedule> schedules) {
    for (const CreditSchedule& c : schedules) {
        sum.totalPayment += c.totalPayment;
        sum.totalRepayment += c.totalRepayment;
        sum.totalInterest += c.totalInterest;
    }
    const int last = sum.durationMonths;
    for (MonthSeries CreditSchedule::*series :
         {&CreditSchedule::payment, &CreditSchedule::repayment, &CreditSchedule::interest,
          &CreditSchedule::residualDebt, &CreditSchedule::cumulativePayment})
        sumOfCredits(sum, schedules, series, std::size_t(last) + 1);
    const auto months = [last](const MonthSeries& series) {
        return std::span(series).first(std::size_t(last) + 1);
    };
    sum.maxPayment = Real6::largestOf(months(sum.payment), sum.maxPayment);
    sum.maxRepayment = Real6::largestOf(months(sum.repayment), sum.maxRepayment);
    sum.maxInterest = Real6::largestOf(months(sum.interest), sum.maxInterest);
    sum.maxRepaymentPlusInterest = Real6::largestSumOf(months(sum.repayment), months(sum.interest),
                                                       sum.maxRepaymentPlusInterest);
    // After the last month the sum holds no payments and no debt.
    for (MonthSeries* series : {&sum.payment, &sum.repayment, &sum.interest, &sum.residualDebt})
        std::fill(series->begin() + last + 1, series->end(), Real6());
    carryCumulativePayment(sum, last + 1);
    for (YearSeries CreditSchedule::*series :
         {&CreditSchedule::yearPayment, &CreditSchedule::yearRepayment,
          &CreditSchedule::yearInterest})
        sumOfCredits(sum, schedules, series, kYearIndexCount);
    storeYearMaxima(sum);
}

} // namespace

const CreditSchedule* ScheduleSet::schedule(int n) const {
    return n >= 1 && n <= count_ ? &credits_[std::size_t(n - 1)] : nullptr;
}

namespace {

bool computeByKind(CreditSchedule& c, const CreditList& credits, const ScheduleCalendar& calendar) {
    const int slot = c.slotIndex;
    switch (scheduleKindByte(c.settlementCode)) {
    case int(ScheduleKind::FixedRateMortgage):
        computeFixedRateSchedule(c, calendar);
        return true;
    case int(ScheduleKind::VariableRateMortgage):
        if (const MortgageCredit* r = credits.creditAt<MortgageCredit>(slot)) {
            computeVariableRateSchedule(c, *r, calendar);
            return true;
        }
        return false;
    case int(ScheduleKind::BuildingSavings):
        if (const BuildingSavingsCredit* b = credits.creditAt<BuildingSavingsCredit>(slot)) {
            computeBuildingSavingsSchedule(c, *b, calendar);
            return true;
        }
        return false;
    case int(ScheduleKind::LifeInsurance):
        if (const LifeInsuranceCredit* v = credits.creditAt<LifeInsuranceCredit>(slot)) {
            computeLifeInsuranceSchedule(c, *v, calendar);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

bool computeCreditSchedule(CreditSchedule& c, const CreditList& credits,
                           const ScheduleCalendar& calendar) {
    if (computeByKind(c, credits, calendar))
        return true;
    clearAllSeries(c);
    return false;
}

void CalculateSchedules(const CreditList& credits, ScheduleSet& set, UserDialogue& dialogue) {
    set.count_ = 0;
    for (int slot = 1; slot <= kMaxCreditSchedules; ++slot) {
        CreditSchedule& c = set.credits_[std::size_t(set.count_)];
        resetFigures(c);
        if (buildHeader(c, credits, slot))
            ++set.count_;
    }

    resetFigures(set.sum_);
    set.totalLoanAmount_ = Real6();
    set.financingMonths_ = 0;
    set.financingStart_ = MonthDate(0);
    if (set.count_ == 0) {
        clearAllSeries(set.sum_);
        return;
    }

    std::int32_t start = kLatestFinancingStart;
    for (const CreditSchedule& c : set.schedules())
        start = std::min(start, c.startMonth.raw);
    set.financingStart_ = MonthDate(start);

    const ScheduleCalendar calendar(set.financingStart_);
    std::int64_t end = start;
    for (int n = 0; n < set.count_; ++n) {
        CreditSchedule& c = set.credits_[std::size_t(n)];
        if (!computeCreditSchedule(c, credits, calendar)) {
            dialogue.beep();
            continue;
        }
        set.totalLoanAmount_ += c.loanAmount;
        end = std::max(end, std::int64_t(c.startMonth.raw) + c.durationMonths);
    }
    // Readers walk the series up to this month; it stays inside them.
    set.financingMonths_ = std::int32_t(std::min<std::int64_t>(end - start, kLastMonthIndex));

    CreditSchedule& sum = set.sum_;
    sum.durationMonths = set.financingMonths_;
    sum.startMonth = set.financingStart_;
    sum.loanAmount = set.totalLoanAmount_;
    sumUp(sum, set.schedules());
}

} // namespace domora

namespace domora {

CreditKind creditKindOf(const CreditList& credits, const CreditSchedule& schedule) {
    return credits.kind(schedule.slotIndex);
}

} // namespace domora

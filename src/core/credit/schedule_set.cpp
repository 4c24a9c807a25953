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

// A schedule as a new one, made in place: assigning a new one would clear a temporary of
// 20 KB and copy it.
void resetSchedule(CreditSchedule& c) {
    std::destroy_at(&c);
    std::construct_at(&c);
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

// Adds months from..to of a credit's series into the sum's. Into a sum that holds only 0
// yet, the months are copied: 0 + x is x.
void addMonths(MonthSeries& sum, const MonthSeries& credit, int from, int to, bool sumIsZero) {
    const auto count = std::size_t(to - from + 1);
    const auto months = std::span(credit).subspan(std::size_t(from), count);
    if (sumIsZero)
        std::copy(months.begin(), months.end(), sum.begin() + from);
    else
        Real6::addSeries(std::span(sum).subspan(std::size_t(from), count), months);
}

// Adds a credit's month series into the sum. Months after its last payment hold 0 in the
// payment series and are left out: adding 0 changes no sum.
void addCreditMonths(CreditSchedule& sum, const CreditSchedule& c, int s, bool sumIsZero) {
    const int last = sum.durationMonths;
    const int lastPayment = std::min(last, s + c.durationMonths);
    addMonths(sum.payment, c.payment, s, lastPayment, sumIsZero);
    addMonths(sum.repayment, c.repayment, s, lastPayment, sumIsZero);
    addMonths(sum.interest, c.interest, s, lastPayment, sumIsZero);
    addMonths(sum.residualDebt, c.residualDebt, s, last, sumIsZero);
    addMonths(sum.cumulativePayment, c.cumulativePayment, s, last, sumIsZero);
}

void sumUp(CreditSchedule& sum, std::span<const CreditSchedule> schedules,
           const ScheduleCalendar& calendar) {
    // The sum is a new schedule: its series hold only 0 until the first credit goes in.
    bool sumIsZero = true;
    for (const CreditSchedule& c : schedules) {
        sum.totalPayment += c.totalPayment;
        sum.totalRepayment += c.totalRepayment;
        sum.totalInterest += c.totalInterest;
        const int s = calendar.firstMonthIndex(c);
        if (s <= sum.durationMonths) {
            addCreditMonths(sum, c, s, sumIsZero);
            sumIsZero = false;
        }
    }
    const int last = sum.durationMonths;
    for (int q = 0; q <= last; ++q) {
        sum.maxPayment = std::max(sum.maxPayment, sum.payment[q]);
        sum.maxRepayment = std::max(sum.maxRepayment, sum.repayment[q]);
        sum.maxInterest = std::max(sum.maxInterest, sum.interest[q]);
        sum.maxRepaymentPlusInterest =
            largerSum(sum.maxRepaymentPlusInterest, sum.repayment[q], sum.interest[q]);
    }
    carryCumulativePayment(sum, last + 1);
    for (const CreditSchedule& c : schedules) {
        Real6::addSeries(sum.yearPayment, c.yearPayment);
        Real6::addSeries(sum.yearRepayment, c.yearRepayment);
        Real6::addSeries(sum.yearInterest, c.yearInterest);
    }
    sum.maxYearPayment = largestOf(sum.yearPayment);
    sum.maxYearInterest = largestOf(sum.yearInterest);
    sum.maxYearRepayment = largestOf(sum.yearRepayment);
}

} // namespace

const CreditSchedule* ScheduleSet::schedule(int n) const {
    return n >= 1 && n <= count_ ? &credits_[std::size_t(n - 1)] : nullptr;
}

bool computeCreditSchedule(CreditSchedule& c, const CreditList& credits,
                           const ScheduleCalendar& calendar) {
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

void CalculateSchedules(const CreditList& credits, ScheduleSet& set, UserDialogue& dialogue) {
    set.count_ = 0;
    for (int slot = 1; slot <= kMaxCreditSchedules; ++slot) {
        CreditSchedule& c = set.credits_[std::size_t(set.count_)];
        resetSchedule(c);
        if (buildHeader(c, credits, slot))
            ++set.count_;
    }

    resetSchedule(set.sum_);
    set.totalLoanAmount_ = Real6();
    set.financingMonths_ = 0;
    set.financingStart_ = MonthDate(0);
    if (set.count_ == 0)
        return;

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
    sumUp(sum, set.schedules(), calendar);
}

} // namespace domora

namespace domora {

CreditKind creditKindOf(const CreditList& credits, const CreditSchedule& schedule) {
    return credits.kind(schedule.slotIndex);
}

} // namespace domora

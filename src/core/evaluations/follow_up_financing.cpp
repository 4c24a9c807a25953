#include "core/evaluations/follow_up_financing.h"

#include <algorithm>

namespace domora {

namespace {

// Below this a debt counts as paid, as in the schedules.
constexpr double kPaidOff = 0.1;

// The months after the fixed period that the series still cover.
int monthsLeft(int firstIndex) {
    return std::max(0, kLastMonthIndex - firstIndex);
}

FollowUpRow annuityRow(double debt, double rate, double repaymentRate, int months) {
    FollowUpRow row;
    row.rate = rate;
    row.instalment = debt * (rate + repaymentRate) / 1200.0;
    for (int m = 0; m < months && debt > kPaidOff; ++m) {
        const double interest = debt * rate / 1200.0;
        const double payment = std::min(row.instalment, debt + interest);
        debt -= payment - interest;
        row.totalInterest += interest;
        row.totalCost += payment;
        ++row.months;
    }
    row.residualLeft = debt > kPaidOff ? debt : 0.0;
    return row;
}

FollowUpRow interestOnlyRow(double debt, double rate, int months) {
    FollowUpRow row;
    row.rate = rate;
    row.instalment = debt * rate / 1200.0;
    row.months = months;
    row.totalInterest = row.instalment * months;
    row.totalCost = row.totalInterest;
    return row;
}

} // namespace

std::vector<FollowUpCredit> followUpFinancing(const ScheduleSet& schedules,
                                              const CreditList& credits) {
    std::vector<FollowUpCredit> result;
    const ScheduleCalendar calendar(schedules.FinancingStart());
    for (const CreditSchedule& c : schedules.schedules()) {
        const int kind = scheduleKindByte(c.settlementCode);
        const bool mortgage = kind == int(ScheduleKind::FixedRateMortgage);
        const bool lifeInsurance = kind == int(ScheduleKind::LifeInsurance);
        if ((!mortgage && !lifeInsurance) || c.fixedRateMonths <= 0)
            continue;
        const int first = calendar.firstMonthIndex(c);
        const int end = first + c.fixedRateMonths;
        // Paid off within the fixed period, or the term ends with it: nothing follows.
        if (end >= kLastMonthIndex || end >= first + c.durationMonths)
            continue;
        const double debt = c.residualDebt[end].toDouble();
        if (debt <= kPaidOff)
            continue;

        FollowUpCredit f;
        f.slot = c.slotIndex;
        f.kind = creditKindOf(credits, c);
        f.fixedRateMonths = c.fixedRateMonths;
        f.fixedEnd = MonthDate(schedules.FinancingStart().raw + end);
        f.residualDebt = debt;
        f.estimatedRate = c.rateAfterFixed.toDouble();
        const int months = lifeInsurance ? std::min(first + c.durationMonths, kLastMonthIndex) - end
                                         : monthsLeft(end);
        if (mortgage) {
            const double nominal = c.nominalRate.toDouble();
            const double loan = c.loanAmount.toDouble();
            const double repaymentAfter = c.repaymentAfterFixed.toDouble();
            // The annuity's repayment in DM at the end of the fixed period, in percent of
            // the debt then.
            const double kept =
                ((nominal + c.repaymentRate.toDouble()) * loan - nominal * debt) / debt;
            f.repaymentRate = repaymentAfter > 0 ? repaymentAfter : std::max(0.0, kept);
        }
        for (int step : kFollowUpRateSteps) {
            const double rate = f.estimatedRate + step;
            if (rate < 0)
                continue;
            FollowUpRow row = mortgage ? annuityRow(debt, rate, f.repaymentRate, months)
                                       : interestOnlyRow(debt, rate, months);
            row.step = step;
            f.rows.push_back(row);
        }
        result.push_back(std::move(f));
    }
    return result;
}

} // namespace domora

#include "core/credit/building_savings_schedule.h"

#include <algorithm>

#include "core/credit/header_values.h"

namespace domora {

namespace {

bool hasInterimFinancing(const BuildingSavingsCredit& b) {
    return b.interimFinancing && counted(b.interimMonths) > 0;
}

MonthDate monthsBefore(MonthDate date, std::int32_t months) {
    return MonthDate(saturatedInt32(std::int64_t(date.raw) - months));
}

} // namespace

bool buildBuildingSavingsHeader(CreditSchedule& c, int slot, const BuildingSavingsCredit& b) {
    const bool interim = hasInterimFinancing(b);
    const std::int64_t loan =
        interim ? counted(b.contractSum) : counted(b.contractSum) - counted(b.savedBalance);
    if (loan == 0)
        return false;
    // Rates, instalment and monthly extra stay 0 here; the schedule sets the instalment.
    c.loanAmount = realOf(loan);
    c.startMonth =
        interim ? monthsBefore(b.allotmentDate, countedInt32(b.interimMonths)) : b.allotmentDate;
    c.settlementCode = settlementCodeOf(ScheduleKind::BuildingSavings, slot);
    c.slotIndex = slot;
    c.title = slotTitle(slot);
    return true;
}

void computeBuildingSavingsSchedule(CreditSchedule& c, const BuildingSavingsCredit& b,
                                    const ScheduleCalendar& calendar) {
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex) {
        clearAllSeries(c);
        return;
    }
    clearMonthsBefore(c, s);
    const Real6 paidOff(0.1);

    Real6 balance = realOf(counted(b.savedBalance));
    // A second entry of 0.50 % or less means the list was not filled in month by month.
    const bool perMonthRates = counted(b.interimRates[1]) > 50;
    const std::int64_t interimEnd = s + (hasInterimFinancing(b) ? counted(b.interimMonths) : 0);
    const Real6 creditInterest = realOf(counted(b.creditInterestRate));

    // The loops keep the running values in locals and write each month's into the series.
    MonthTotals totals(c);
    int q = s;
    Real6 debt = realOf(counted(b.contractSum)); // at the beginning of month q
    c.residualDebt[s] = debt;
    // The debt stays the contract sum until the allotment: a month at the rate of the month
    // before has its interest.
    std::int64_t lastRate = -1;
    Real6 interest;
    for (int k = 0; q < interimEnd && q < kLastMonthIndex; ++k, ++q) {
        const std::int64_t rate = counted(perMonthRates ? b.interimRates[k] : b.interimRates[0]);
        if (rate != lastRate) {
            interest = perMonthOfHundredths(debt * realOf(rate));
            lastRate = rate;
        }
        balance = balance + perMonthOfHundredths(balance * creditInterest);
        c.interest[q] = interest;
        c.payment[q] = interest;
        c.repayment[q] = Real6();
        c.residualDebt[q + 1] = debt;
        totals.add(interest, interest, Real6());
        c.cumulativePayment[q] = totals.payment;
    }

    // Allotment: the savings pay off their part of the sum. Savings beyond the sum leave no
    // debt rather than a negative one.
    debt = std::max(debt - balance, Real6());
    c.residualDebt[q] = debt;
    c.loanAmount = debt;
    c.instalment =
        realOf(counted(b.contractSum)) * realOf(counted(b.repaymentRate)) / Real6(100000);
    const Real6 premium = realOf(counted(b.insurancePremium));
    const Real6 loanRate = realOf(counted(b.loanRate));
    for (int k = 0; debt > paidOff && q < kLastMonthIndex; ++k, ++q) {
        const Real6 monthInterest = perMonthOfHundredths(debt * loanRate);
        Real6 payment = sumOf(c.instalment, realOf(counted(b.specialRepayments[k])));
        payment = atMostOwed(payment, debt, monthInterest);
        const Real6 repayment = payment - monthInterest;
        addTo(payment, premium);
        Real6 next = debt;
        takeFrom(next, repayment);
        c.interest[q] = monthInterest;
        c.payment[q] = payment;
        c.repayment[q] = repayment;
        c.residualDebt[q + 1] = next;
        totals.addPaidOffMonth(payment, monthInterest, repayment);
        c.cumulativePayment[q] = totals.payment;
        debt = next;
    }
    totals.store(c);

    const int e = q;
    storeMaxima(c, s, e, true);
    clearMonthsAfter(c, e);
    c.durationMonths = std::min(e - s, kMaxDurationMonths);
    c.avgPayment = averageOver(c.totalPayment, c.durationMonths);
    c.avgInterest = averageOver(c.totalInterest, c.durationMonths);
    c.avgRepayment = averageOver(c.totalRepayment, c.durationMonths);
    carryCumulativePayment(c, e);

    addScheduleYears(c, calendar, true);
}

} // namespace domora

#include "core/credit/mortgage_schedule.h"

#include <algorithm>

#include "core/credit/header_values.h"

namespace domora {

bool buildMortgageHeader(CreditSchedule& c, int slot, const MortgageCredit& r) {
    const std::int32_t loan = countedInt32(r.loanAmount);
    if (loan == 0)
        return false;
    const Real6 l = realOf(loan);
    c.loanAmount = l;
    c.oneTimeCosts =
        wholeDm(l / Real6(10000) * realOf(counted(r.feesRate)) + realOf(counted(r.otherCosts)));
    c.disagio = disagioOf(loan, r.payoutRate);
    c.monthlyExtra = realOf(counted(r.insurancePremium));
    c.startMonth = r.valueDate;
    c.slotIndex = slot;
    c.title = slotTitle(slot);
    if (!r.variableRate) {
        c.repaymentRate = hundredthsOf(r.initialRepaymentRate);
        c.repaymentAfterFixed = hundredthsOf(r.repaymentAfterFixed);
        c.nominalRate = hundredthsOf(r.nominalRate);
        c.rateAfterFixed = hundredthsOf(r.rateAfterFixed);
        c.currentRate = c.nominalRate;
        c.fixedRateMonths = countedInt32(r.fixedRateMonths);
        c.settlementCode =
            settlementCodeOf(ScheduleKind::FixedRateMortgage,
                             periodByte(r.repaymentPeriod) | periodByte(r.interestPeriod) << 8 |
                                 periodByte(r.instalmentPeriod) << 16);
        c.instalment =
            perMonthOfPercent(c.nominalRate * l) + perMonthOfPercent(c.repaymentRate * l);
    } else {
        const Real6 unused(1);
        c.repaymentRate = c.repaymentAfterFixed = c.nominalRate = c.rateAfterFixed = unused;
        c.currentRate = unused;
        c.fixedRateMonths = 0;
        c.settlementCode = settlementCodeOf(ScheduleKind::VariableRateMortgage, slot);
    }
    return true;
}

namespace {

// The months of a fixed-rate mortgage from month s on; gives the month after the last. With
// EveryMonth all three periods settle every month: nothing waits for a later settlement, and
// the compiler leaves out what would.
template <bool EveryMonth>
int fixedRateMonths(CreditSchedule& c, const ScheduleCalendar& calendar, int s) {
    const int repaymentPeriod = settlementCodeByte(c.settlementCode, 0);
    const int interestPeriod = settlementCodeByte(c.settlementCode, 1);
    const int instalmentPeriod = settlementCodeByte(c.settlementCode, 2);
    const std::int64_t rateChange = std::int64_t(s) + c.fixedRateMonths;
    const Real6 smallRepayment(0.01);
    const Real6 paidOff(0.1);
    const auto settles = [&calendar](int q, int period) {
        return EveryMonth || calendar.isSettlementMonth(q, period);
    };

    // The loop keeps the running values in locals and writes each month's into the series.
    Real6 instalment = c.instalment;
    Real6 rate = c.currentRate;
    Real6 debt = c.loanAmount; // at the beginning of month q
    c.residualDebt[s] = debt;
    c.maxResidualDebt = debt;
    MonthTotals totals(c);
    int q = s;
    int lastInstalment = s - 1;
    // The last, smaller instalment counts in the totals but not in the maxima.
    bool finalInstalment = false;
    Real6 pendingPayments;
    Real6 pendingInterest;
    while (debt > paidOff && q < kLastMonthIndex) {
        Real6 next = debt;
        Real6 payment;
        Real6 repayment;
        Real6 interest;
        if (q == rateChange) {
            rate = c.rateAfterFixed;
            // Only a higher rate raises the instalment; a lower one shortens the term.
            if (c.rateAfterFixed > c.nominalRate)
                instalment += perMonthOfPercent(debt * (c.rateAfterFixed - c.nominalRate));
        }
        if (settles(q, instalmentPeriod)) {
            const int months = EveryMonth ? 1 : q - lastInstalment;
            const Real6 i = timesMonths(perMonthOfPercent(debt * rate), months);
            payment = atMostOwed(timesMonths(instalment, months), debt, i);
            pendingPayments = sumOf(pendingPayments, payment);
            pendingInterest = sumOf(pendingInterest, i);
            lastInstalment = q;
        }
        if (settles(q, repaymentPeriod)) {
            repayment = pendingPayments;
            takeFrom(next, pendingPayments);
            pendingPayments = Real6();
        }
        if (settles(q, interestPeriod)) {
            if (repayment > smallRepayment)
                repayment -= pendingInterest;
            interest = pendingInterest;
            addTo(next, pendingInterest);
            pendingInterest = Real6();
        }
        addTo(payment, c.monthlyExtra);
        c.payment[q] = payment;
        c.repayment[q] = repayment;
        c.interest[q] = interest;
        c.residualDebt[q + 1] = next;
        totals.add(payment, interest, repayment);
        c.cumulativePayment[q] = totals.payment;
        ++q;
        debt = next;

        // The last, smaller instalment clears the debt; it is no settlement month.
        Real6 rest = debt;
        addTo(rest, pendingInterest);
        takeFrom(rest, pendingPayments);
        if (q < kLastMonthIndex && instalment > rest) {
            c.interest[q] = pendingInterest;
            c.payment[q] = rest;
            c.repayment[q] = rest - pendingInterest;
            c.residualDebt[q + 1] = Real6();
            totals.add(c.payment[q], c.interest[q], c.repayment[q]);
            finalInstalment = true;
            c.cumulativePayment[q] = totals.payment;
            ++q;
            debt = Real6();
        }
    }
    c.instalment = instalment;
    c.currentRate = rate;
    totals.store(c);
    storeMaxima(c, s, finalInstalment ? q - 1 : q, true);
    return q;
}

} // namespace

void computeFixedRateSchedule(CreditSchedule& c, const ScheduleCalendar& calendar) {
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex) {
        clearAllSeries(c);
        return;
    }
    clearMonthsBefore(c, s);
    // A period of 0 or 1 settles every month.
    bool everyMonth = true;
    for (int n = 0; n < 3; ++n)
        everyMonth = everyMonth && settlementCodeByte(c.settlementCode, n) <= 1;
    const int e =
        everyMonth ? fixedRateMonths<true>(c, calendar, s) : fixedRateMonths<false>(c, calendar, s);
    completeSchedule(c, s, e, calendar);
}

void computeVariableRateSchedule(CreditSchedule& c, const MortgageCredit& r,
                                 const ScheduleCalendar& calendar) {
    c.instalment = realOf(counted(r.fixedMonthlyRate));
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex) {
        clearAllSeries(c);
        return;
    }
    clearMonthsBefore(c, s);
    const Real6 paidOff(0.1);

    int q = s;
    Real6 debt = c.loanAmount; // at the beginning of month q
    c.residualDebt[s] = debt;
    c.maxResidualDebt = debt;
    MonthTotals totals(c);
    // The month lists start with the credit's first month; q - s < 480 keeps k in range.
    for (int k = 0; debt > paidOff && q < kLastMonthIndex; ++k, ++q) {
        const Real6 interest = perMonthOfHundredths(debt * realOf(counted(r.monthlyRates[k])));
        Real6 payment = sumOf(c.instalment, realOf(counted(r.specialRepayments[k])));
        payment = atMostOwed(payment, debt, interest);
        const Real6 repayment = payment - interest;
        addTo(payment, c.monthlyExtra);
        Real6 next = debt;
        takeFrom(next, repayment);
        c.payment[q] = payment;
        c.repayment[q] = repayment;
        c.interest[q] = interest;
        c.residualDebt[q + 1] = next;
        totals.addPaidOffMonth(payment, interest, repayment);
        c.cumulativePayment[q] = totals.payment;
        debt = next;
    }
    totals.store(c);
    storeMaxima(c, s, q, true);
    completeSchedule(c, s, q, calendar);
}

} // namespace domora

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

void computeFixedRateSchedule(CreditSchedule& c, const ScheduleCalendar& calendar) {
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex)
        return;
    const int repaymentPeriod = settlementCodeByte(c.settlementCode, 0);
    const int interestPeriod = settlementCodeByte(c.settlementCode, 1);
    const int instalmentPeriod = settlementCodeByte(c.settlementCode, 2);
    const std::int64_t rateChange = std::int64_t(s) + c.fixedRateMonths;
    const Real6 smallRepayment(0.01);
    const Real6 paidOff(0.1);

    int q = s;
    int lastInstalment = s - 1;
    c.residualDebt[s] = c.loanAmount;
    c.maxResidualDebt = c.loanAmount;
    Real6 pendingPayments;
    Real6 pendingInterest;
    while (c.residualDebt[q] > paidOff && q < kLastMonthIndex) {
        c.residualDebt[q + 1] = c.residualDebt[q];
        if (q == rateChange) {
            c.currentRate = c.rateAfterFixed;
            // Only a higher rate raises the instalment; a lower one shortens the term.
            if (c.rateAfterFixed > c.nominalRate)
                c.instalment +=
                    perMonthOfPercent(c.residualDebt[q] * (c.rateAfterFixed - c.nominalRate));
        }
        if (calendar.isSettlementMonth(q, instalmentPeriod)) {
            const int months = q - lastInstalment;
            c.payment[q] = timesMonths(c.instalment, months);
            const Real6 i =
                timesMonths(perMonthOfPercent(c.residualDebt[q] * c.currentRate), months);
            c.payment[q] = std::min(c.payment[q], c.residualDebt[q] + i);
            pendingPayments = sumOf(pendingPayments, c.payment[q]);
            pendingInterest = sumOf(pendingInterest, i);
            lastInstalment = q;
        }
        if (calendar.isSettlementMonth(q, repaymentPeriod)) {
            c.repayment[q] = pendingPayments;
            addTo(c.residualDebt[q + 1], -pendingPayments);
            pendingPayments = Real6();
        }
        if (calendar.isSettlementMonth(q, interestPeriod)) {
            if (c.repayment[q] > smallRepayment)
                c.repayment[q] -= pendingInterest;
            c.interest[q] = pendingInterest;
            addTo(c.residualDebt[q + 1], pendingInterest);
            pendingInterest = Real6();
        }
        addTo(c.payment[q], c.monthlyExtra);
        addMonthTotals(c, q);
        ++q;

        // The last, smaller instalment clears the debt; it is no settlement month.
        Real6 rest = c.residualDebt[q];
        addTo(rest, pendingInterest);
        addTo(rest, -pendingPayments);
        if (q < kLastMonthIndex && c.instalment > rest) {
            c.interest[q] = pendingInterest;
            c.payment[q] = rest;
            c.repayment[q] = c.payment[q] - c.interest[q];
            c.residualDebt[q + 1] = Real6();
            c.totalPayment += c.payment[q];
            c.totalInterest += c.interest[q];
            c.totalRepayment += c.repayment[q];
            c.cumulativePayment[q] = c.totalPayment;
            ++q;
        }
    }
    completeSchedule(c, s, q, calendar);
}

void computeVariableRateSchedule(CreditSchedule& c, const MortgageCredit& r,
                                 const ScheduleCalendar& calendar) {
    c.instalment = realOf(counted(r.fixedMonthlyRate));
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex)
        return;
    const Real6 paidOff(0.1);

    int q = s;
    c.residualDebt[s] = c.loanAmount;
    c.maxResidualDebt = c.loanAmount;
    // The month lists start with the credit's first month; q - s < 480 keeps k in range.
    for (int k = 0; c.residualDebt[q] > paidOff && q < kLastMonthIndex; ++k, ++q) {
        c.residualDebt[q + 1] = c.residualDebt[q];
        c.interest[q] =
            perMonthOfHundredths(c.residualDebt[q] * realOf(counted(r.monthlyRates[k])));
        c.payment[q] = sumOf(c.instalment, realOf(counted(r.specialRepayments[k])));
        c.payment[q] = std::min(c.payment[q], c.residualDebt[q] + c.interest[q]);
        c.repayment[q] = c.payment[q] - c.interest[q];
        addTo(c.payment[q], c.monthlyExtra);
        addTo(c.residualDebt[q + 1], -c.repayment[q]);
        addMonthTotals(c, q);
    }
    completeSchedule(c, s, q, calendar);
}

} // namespace domora

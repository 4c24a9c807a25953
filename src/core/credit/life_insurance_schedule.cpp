#include "core/credit/life_insurance_schedule.h"

#include <algorithm>

#include "core/credit/header_values.h"

namespace domora {

bool buildLifeInsuranceHeader(CreditSchedule& c, int slot, const LifeInsuranceCredit& v) {
    const std::int32_t loan = countedInt32(v.loanAmount);
    if (loan == 0)
        return false;
    const Real6 l = realOf(loan);
    c.loanAmount = l;
    c.oneTimeCosts = wholeDm(l / Real6(10000) * realOf(counted(v.feesRate)));
    c.disagio = disagioOf(loan, v.payoutRate);
    c.nominalRate = hundredthsOf(v.nominalRate);
    c.rateAfterFixed = hundredthsOf(v.rateAfterFixed);
    c.currentRate = c.nominalRate;
    c.fixedRateMonths = countedInt32(v.fixedRateMonths);
    c.startMonth = v.valueDate;
    // Instalments and interest settle on the same period.
    const std::int32_t period = periodByte(v.instalmentPeriod);
    c.settlementCode =
        settlementCodeOf(ScheduleKind::LifeInsurance, (slot & 0xFF) | period << 8 | period << 16);
    c.monthlyExtra = realOf(counted(v.insuranceContribution));
    c.instalment = perMonthOfPercent(c.nominalRate * l);
    c.slotIndex = slot;
    c.title = slotTitle(slot);
    return true;
}

void computeLifeInsuranceSchedule(CreditSchedule& c, const LifeInsuranceCredit& v,
                                  const ScheduleCalendar& calendar) {
    const int s = calendar.firstMonthIndex(c);
    if (s > kLastMonthIndex) {
        clearAllSeries(c);
        return;
    }
    clearMonthsBefore(c, s);
    const int period = settlementCodeByte(c.settlementCode, 1);
    const std::int64_t termMonths = counted(v.termYears) * 12;
    const std::int64_t rateChange = std::int64_t(s) + c.fixedRateMonths;

    // The debt stays the loan amount to the end of the term, so every settlement of as many
    // months at the same rate comes to the same figures: they are computed once for each.
    struct Settlement {
        int months = 0; // 0: none computed at the current rate
        Real6 repayment;
        Real6 payment;
        Real6 interest;
    } settled;
    const Real6 debt = c.loanAmount;
    Real6 instalment = c.instalment;
    Real6 rate = c.currentRate;
    int q = s;
    int lastInstalment = s - 1;
    c.residualDebt[s] = debt;
    c.maxResidualDebt = debt;
    MonthTotals totals(c);
    for (; q < kLastMonthIndex && q - s < termMonths; ++q) {
        c.residualDebt[q + 1] = debt;
        if (q == rateChange) {
            rate = c.rateAfterFixed;
            instalment = perMonthOfPercent(debt * c.rateAfterFixed);
            settled.months = 0;
        }
        // Months between settlements hold 0.
        Real6 payment;
        Real6 repayment;
        Real6 interest;
        if (calendar.isSettlementMonth(q, period)) {
            const int months = q - lastInstalment;
            if (months != settled.months) {
                settled.months = months;
                settled.repayment = timesMonths(c.monthlyExtra, months);
                settled.payment = sumOf(timesMonths(instalment, months), settled.repayment);
                const Real6 i = timesMonths(perMonthOfPercent(debt * rate), months);
                settled.payment = std::min(settled.payment, debt + i);
                // The interest of one settlement is due at once.
                settled.interest = i;
            }
            payment = settled.payment;
            repayment = settled.repayment;
            interest = settled.interest;
            lastInstalment = q;
        }
        c.repayment[q] = repayment;
        c.payment[q] = payment;
        c.interest[q] = interest;
        // The contributions are no repayment of the loan: the repayment totals stay 0.
        addTo(totals.payment, payment);
        addTo(totals.interest, interest);
        c.cumulativePayment[q] = totals.payment;
    }
    c.instalment = instalment;
    c.currentRate = rate;
    totals.store(c);

    const int e = q;
    // Repayment plus interest is the contribution plus interest of a settlement.
    storeMaxima(c, s, e, false);
    clearMonthsAfter(c, e);
    c.durationMonths = std::min(e - s, kMaxDurationMonths);
    c.avgPayment = averageOver(c.totalPayment, c.durationMonths);
    c.avgInterest = averageOver(c.totalInterest, c.durationMonths);

    if (!c.oneTimeCosts.isZero()) {
        c.payment[s] += c.oneTimeCosts;
        for (int m = s; m <= e; ++m)
            c.cumulativePayment[m] += c.oneTimeCosts;
        c.totalPayment += c.oneTimeCosts;
    }
    // The insurance settles the debt at the end of the term; that is no payment here.
    carryCumulativePayment(c, e);
    for (int m = e; m <= kLastMonthIndex; ++m)
        c.residualDebt[m] = Real6();

    // The contributions are no repayment here either.
    addScheduleYears(c, calendar, false);
}

} // namespace domora

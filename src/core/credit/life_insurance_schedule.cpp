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
    if (s > kLastMonthIndex)
        return;
    const int period = settlementCodeByte(c.settlementCode, 1);
    const std::int64_t termMonths = counted(v.termYears) * 12;
    const std::int64_t rateChange = std::int64_t(s) + c.fixedRateMonths;

    int q = s;
    int lastInstalment = s - 1;
    c.residualDebt[s] = c.loanAmount;
    c.maxResidualDebt = c.loanAmount;
    Real6 pendingInterest;
    for (; q < kLastMonthIndex && q - s < termMonths; ++q) {
        c.residualDebt[q + 1] = c.residualDebt[q];
        if (q == rateChange) {
            c.currentRate = c.rateAfterFixed;
            c.instalment = perMonthOfPercent(c.residualDebt[q] * c.rateAfterFixed);
        }
        if (calendar.isSettlementMonth(q, period)) {
            const Real6 months(q - lastInstalment);
            c.repayment[q] = c.monthlyExtra * months;
            c.payment[q] = c.instalment * months + c.repayment[q];
            const Real6 i = perMonthOfPercent(c.residualDebt[q] * c.currentRate) * months;
            c.payment[q] = std::min(c.payment[q], c.residualDebt[q] + i);
            pendingInterest += i;
            lastInstalment = q;
            c.interest[q] = pendingInterest;
            pendingInterest = Real6();
        }
        // The contributions are no repayment of the loan: the repayment totals stay 0.
        c.totalPayment += c.payment[q];
        c.totalInterest += c.interest[q];
        c.maxPayment = std::max(c.maxPayment, c.payment[q]);
        c.maxInterest = std::max(c.maxInterest, c.interest[q]);
        c.maxRepaymentPlusInterest =
            std::max(c.maxRepaymentPlusInterest, c.repayment[q] + c.interest[q]);
        c.maxResidualDebt = std::max(c.maxResidualDebt, c.residualDebt[q]);
        c.cumulativePayment[q] = c.totalPayment;
    }

    const int e = q;
    c.durationMonths = std::min(e - s, kMaxDurationMonths);
    c.avgPayment = averageOver(c.totalPayment, c.durationMonths);
    c.avgInterest = averageOver(c.totalInterest, c.durationMonths);

    c.payment[s] += c.oneTimeCosts;
    for (int m = s; m <= e; ++m)
        c.cumulativePayment[m] += c.oneTimeCosts;
    c.totalPayment += c.oneTimeCosts;
    // The insurance settles the debt at the end of the term; that is no payment here.
    carryCumulativePayment(c, e);
    for (int m = e; m <= kLastMonthIndex; ++m)
        c.residualDebt[m] = Real6();

    for (int m = s; m <= std::min(s + c.durationMonths, kLastMonthIndex); ++m) {
        const int y = calendar.yearIndex(m);
        c.yearPayment[y] += c.payment[m];
        c.yearInterest[y] += c.interest[m];
    }
    c.maxYearPayment = largestOf(c.yearPayment);
    c.maxYearInterest = largestOf(c.yearInterest);
}

} // namespace domora

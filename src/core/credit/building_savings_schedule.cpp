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
    if (s > kLastMonthIndex)
        return;
    const Real6 paidOff(0.1);

    Real6 balance = realOf(counted(b.savedBalance));
    // A second entry of 0.50 % or less means the list was not filled in month by month.
    const bool perMonthRates = counted(b.interimRates[1]) > 50;
    const std::int64_t interimEnd = s + (hasInterimFinancing(b) ? counted(b.interimMonths) : 0);
    const Real6 creditInterest = realOf(counted(b.creditInterestRate));

    int q = s;
    c.payment[s] = Real6();
    c.residualDebt[s] = realOf(counted(b.contractSum));
    // The debt stays the contract sum until the allotment: a month at the rate of the month
    // before has its interest.
    std::int64_t lastRate = -1;
    Real6 interest;
    for (int k = 0; q < interimEnd && q < kLastMonthIndex; ++k, ++q) {
        c.residualDebt[q + 1] = c.residualDebt[q];
        const std::int64_t rate = counted(perMonthRates ? b.interimRates[k] : b.interimRates[0]);
        if (rate != lastRate) {
            interest = perMonthOfHundredths(c.residualDebt[q] * realOf(rate));
            lastRate = rate;
        }
        c.interest[q] = interest;
        balance = balance + perMonthOfHundredths(balance * creditInterest);
        c.payment[q] = sumOf(c.payment[q], c.interest[q]);
    }

    // Allotment: the savings pay off their part of the sum. Savings beyond the sum leave no
    // debt rather than a negative one.
    c.residualDebt[q] = std::max(c.residualDebt[q] - balance, Real6());
    c.loanAmount = c.residualDebt[q];
    c.instalment =
        realOf(counted(b.contractSum)) * realOf(counted(b.repaymentRate)) / Real6(100000);
    const Real6 premium = realOf(counted(b.insurancePremium));
    const Real6 loanRate = realOf(counted(b.loanRate));
    for (int k = 0; c.residualDebt[q] > paidOff && q < kLastMonthIndex; ++k, ++q) {
        c.residualDebt[q + 1] = c.residualDebt[q];
        c.interest[q] = perMonthOfHundredths(c.residualDebt[q] * loanRate);
        c.payment[q] =
            sumOf(c.payment[q], sumOf(c.instalment, realOf(counted(b.specialRepayments[k]))));
        c.payment[q] = std::min(c.payment[q], c.residualDebt[q] + c.interest[q]);
        c.repayment[q] = c.payment[q] - c.interest[q];
        addTo(c.payment[q], premium);
        addTo(c.residualDebt[q + 1], -c.repayment[q]);
    }

    const int e = q;
    c.durationMonths = std::min(e - s, kMaxDurationMonths);
    for (int m = s; m < e; ++m) {
        addTo(c.totalPayment, c.payment[m]);
        addTo(c.totalInterest, c.interest[m]);
        addTo(c.totalRepayment, c.repayment[m]);
        c.maxPayment = std::max(c.maxPayment, c.payment[m]);
        c.maxInterest = std::max(c.maxInterest, c.interest[m]);
        c.maxRepayment = std::max(c.maxRepayment, c.repayment[m]);
        c.maxRepaymentPlusInterest =
            std::max(c.maxRepaymentPlusInterest, sumOf(c.repayment[m], c.interest[m]));
        c.maxResidualDebt = std::max(c.maxResidualDebt, c.residualDebt[m]);
        c.cumulativePayment[m] = c.totalPayment;
    }
    c.avgPayment = averageOver(c.totalPayment, c.durationMonths);
    c.avgInterest = averageOver(c.totalInterest, c.durationMonths);
    c.avgRepayment = averageOver(c.totalRepayment, c.durationMonths);
    carryCumulativePayment(c, e);

    for (int m = s; m < e; ++m) {
        const int y = calendar.yearIndex(m);
        addTo(c.yearPayment[y], c.payment[m]);
        addTo(c.yearRepayment[y], c.repayment[m]);
        addTo(c.yearInterest[y], c.interest[m]);
    }
    c.maxYearPayment = largestOf(c.yearPayment);
    c.maxYearRepayment = largestOf(c.yearRepayment);
    c.maxYearInterest = largestOf(c.yearInterest);
}

} // namespace domora

#include "core/credit/financing_rate.h"

#include <algorithm>
#include <cmath>

#include "core/base/amount.h"
#include "core/base/rounding.h"
#include "core/credit/credit_variants.h"

namespace domora {

namespace {

double dm(Real6 value) {
    return value.toDouble();
}

// The account's balance (owed by the household) once the last flow is booked, at an annual
// rate of r percent.
double closingBalance(std::span<const CashFlow> flows, double r) {
    double balance = 0;
    double accrued = 0;
    int now = 0;
    int yearEnd = 12;
    const double perMonth = r / 100.0 / 12.0;
    for (const CashFlow& f : flows) {
        while (f.month >= yearEnd) {
            accrued += balance * perMonth * (yearEnd - now);
            balance += accrued;
            accrued = 0;
            now = yearEnd;
            yearEnd += 12;
        }
        accrued += balance * perMonth * (f.month - now);
        now = f.month;
        balance += f.amount;
    }
    return balance + accrued;
}

void addPayments(std::vector<CashFlow>& flows, const CreditSchedule& c, int s, bool withoutRepayment) {
    for (int q = std::max(s, 0); q <= kLastMonthIndex; ++q) {
        Real6 paid = c.payment[std::size_t(q)];
        if (withoutRepayment)
            paid -= c.repayment[std::size_t(q)];
        if (paid != Real6())
            flows.push_back({q + 1, -dm(paid)});
    }
    // A debt that the forty years do not pay off is paid at their end.
    if (!withoutRepayment && c.residualDebt[kLastMonthIndex] > Real6(0.1))
        flows.push_back({kLastMonthIndex + 1, -dm(c.residualDebt[kLastMonthIndex])});
}

} // namespace

std::vector<CashFlow> FinancingCashFlows(const ScheduleSet& schedules, const CreditList& credits) {
    std::vector<CashFlow> flows;
    for (const CreditSchedule& c : schedules.schedules()) {
        const int s = static_cast<int>(std::int64_t(c.startMonth.raw) -
                                       schedules.FinancingStart().raw);
        if (const auto* b = creditOf<BuildingSavingsCredit>(credits, c);
            b && creditKindOf(credits, c) == CreditKind::BuildingSavings) {
            const double payout = double(counted(b->contractSum)) -
                                  double(counted(b->savedBalance)) - double(counted(b->disagio));
            const double fees = roundHalfEven(double(counted(b->contractSum)) / 10000.0 *
                                                  double(counted(b->feesRate)) +
                                              double(counted(b->otherCosts)));
            flows.push_back({s, payout - fees});
            addPayments(flows, c, s, false);
        } else if (const auto* v = creditOf<LifeInsuranceCredit>(credits, c);
                   v && creditKindOf(credits, c) == CreditKind::LifeInsurance) {
            flows.push_back({s, dm(c.loanAmount) - dm(c.disagio)});
            addPayments(flows, c, s, true);
            const int end = std::min<std::int64_t>(
                std::int64_t(s) + std::int64_t(counted(v->termYears)) * 12, kLastMonthIndex);
            flows.push_back({end, -dm(c.loanAmount)});
        } else {
            flows.push_back({s, dm(c.loanAmount) - dm(c.disagio)});
            addPayments(flows, c, s, false);
        }
    }
    std::stable_sort(flows.begin(), flows.end(),
                     [](const CashFlow& a, const CashFlow& b) { return a.month < b.month; });
    return flows;
}

FinancingRate EffectiveRateOfFlows(std::span<const CashFlow> given) {
    std::vector<CashFlow> flows(given.begin(), given.end());
    std::stable_sort(flows.begin(), flows.end(),
                     [](const CashFlow& a, const CashFlow& b) { return a.month < b.month; });
    const bool paidOut = std::any_of(flows.begin(), flows.end(),
                                     [](const CashFlow& f) { return f.amount > 0; });
    const bool paid = std::any_of(flows.begin(), flows.end(),
                                  [](const CashFlow& f) { return f.amount < 0; });
    if (!paidOut || !paid)
        return {};
    double lo = -99;
    double hi = 500;
    // A dearer rate leaves more owed at the end.
    if (closingBalance(flows, lo) > 0 || closingBalance(flows, hi) < 0)
        return {};
    while (hi - lo > 0.000005) {
        const double mid = (lo + hi) / 2;
        (closingBalance(flows, mid) >= 0 ? hi : lo) = mid;
    }
    return {static_cast<std::int32_t>(roundHalfEven((lo + hi) / 2 * 100)), true};
}

FinancingRate FinancingEffectiveRate(const ScheduleSet& schedules, const CreditList& credits) {
    const std::vector<CashFlow> flows = FinancingCashFlows(schedules, credits);
    return EffectiveRateOfFlows(flows);
}

FinancingRate FinancingEffectiveRate(const CreditList& credits) {
    auto variant = makeVariantSchedules();
    calculateVariant(credits, *variant);
    return FinancingEffectiveRate(variant->set, credits);
}

} // namespace domora

#pragma once
// The effective rate of a whole financing by the price-quotation method: every payout of
// every credit against every payment, over the whole run of the schedules, on an account
// that books interest at the trial rate linearly within each year (30-day months) and adds
// it to the balance once a year, counted from the first payout. The rate is the one at which
// the account closes at 0 with the last payment.
//
// The flows: a mortgage pays out its loan less the disagio; a building-society contract its
// contract sum less the savings already in it (the household's own money), less its disagio,
// with its fees paid at the start; a life-insurance loan its loan less the disagio, repaid in
// one sum at the end of its term (the contributions build the policy's value, which belongs
// to the household, so they are not a cost). Payments are the schedules' monthly payments
// with their premiums and one-time costs, at the end of each month; a debt still open at the
// last month the schedules hold is paid then.

#include <cstdint>
#include <span>
#include <vector>

#include "core/credit/credit_list.h"
#include "core/credit/schedule_set.h"

namespace domora {

struct CashFlow {
    int month = 0;      // months after the financing start
    double amount = 0;  // DM; positive: paid out to the household, negative: paid by it
};

std::vector<CashFlow> FinancingCashFlows(const ScheduleSet& schedules, const CreditList& credits);

struct FinancingRate {
    std::int32_t hundredths = 0; // 0.01 %, nearest with ties to even
    bool defined = false;        // false: no payout, no payment, or no rate from -99 to 500 %
};

// The rate of a list of flows (in any order).
FinancingRate EffectiveRateOfFlows(std::span<const CashFlow> flows);

// The rate of the financing whose schedules `schedules` holds, made from `credits`.
FinancingRate FinancingEffectiveRate(const ScheduleSet& schedules, const CreditList& credits);

// Computes the schedules of `credits` first.
FinancingRate FinancingEffectiveRate(const CreditList& credits);

} // namespace domora

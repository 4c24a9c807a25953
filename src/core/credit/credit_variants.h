#pragma once
// Variants of a financing's credits for the planning questions (how large a financing, which
// repayment for a term): the credits scaled to another size, and the schedule of one credit
// alone. Nothing here changes the plan; each variant is a copy.

#include <cstdint>
#include <memory>

#include "core/credit/credit_list.h"
#include "core/credit/schedule_set.h"

namespace domora {

// The size of a credit that the scaling keeps the shares of, in DM: the loan amount of a
// mortgage or life-insurance loan, the loan part of a building-society contract.
std::int32_t creditSize(const CreditList& credits, int slot);
// The sum of the six slots' sizes.
std::int64_t creditsSize(const CreditList& credits);

// A copy of one credit whose DM amounts that follow the loan's size (loan, payout, disagio,
// other costs, contract sum and savings, the variable rate's monthly payment, special
// repayments, the life insurance's contribution) are multiplied by newSize / oldSize, each
// rounded to whole DM; rates, periods, dates and monthly premiums stay. Fields not given stay
// not given.
MortgageCredit scaledCredit(const MortgageCredit& credit, std::int64_t newSize,
                            std::int64_t oldSize);
BuildingSavingsCredit scaledCredit(const BuildingSavingsCredit& credit, std::int64_t newSize,
                                   std::int64_t oldSize);
LifeInsuranceCredit scaledCredit(const LifeInsuranceCredit& credit, std::int64_t newSize,
                                 std::int64_t oldSize);

// The credits scaled together to a total size (their shares kept, each credit rounded to whole
// DM); an empty list when the credits have no size.
CreditList scaledCredits(const CreditList& credits, std::int64_t totalSize);

// A schedule set with its own silent dialogue, on the heap (it is large). Reused by searches
// that compute many variants.
struct VariantSchedules {
    ScheduleSet set;
    int beeps = 0;
};
std::unique_ptr<VariantSchedules> makeVariantSchedules();

// Computes the schedules of `credits` into `out`.
void calculateVariant(const CreditList& credits, VariantSchedules& out);

// The schedule of one mortgage alone (in slot 1, its own start as the financing start);
// null when the credit has no loan.
const CreditSchedule* calculateAlone(const MortgageCredit& credit, VariantSchedules& out);

// The months until the schedule's debt is paid off (its duration), or -1 when the debt is
// not paid off within the forty years the schedules hold. `schedule` is one of `set`.
int payoffMonths(const CreditSchedule& schedule, const ScheduleSet& set);

} // namespace domora

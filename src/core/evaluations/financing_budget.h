#pragma once
// The largest financing a household can carry: the credits of a financing scaled together
// (their shares kept) to the largest total for which the liquidity reserve stays at or above
// a floor in every month of the first years of the financing.

#include <cstdint>

#include "core/credit/credit_list.h"
#include "core/evaluations/tax_basis.h"
#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora {

struct BudgetQuery {
    std::int32_t reserveFloor = 0; // DM a month
    // Years from the financing start that are checked; 0: the longest fixed-rate period of
    // the credits (the whole financing when none has one).
    int years = 0;
};

enum class BudgetError {
    None,
    NoCredits, // the financing has no credit with an amount
};

struct BudgetAnswer {
    BudgetError error = BudgetError::None;
    // False when even without any credit the reserve falls below the floor; the total is 0.
    bool fits = false;
    // True when the credits reached the largest amount their fields hold before the reserve
    // did the floor.
    bool atLimit = false;
    std::int64_t total = 0; // the sum of the scaled credits' sizes (creditSize), DM
    int months = 0;         // months checked from the financing start
    int tightestMonth = 0;  // month index of the lowest reserve (the first of equal ones)
    MonthDate tightestDate{0};
    std::int32_t tightestReserve = 0;
    CreditList credits; // the credits scaled to the total
    bool ok() const { return error == BudgetError::None; }
};

// The months that the budget checks by default: the longest fixed-rate period of the credits,
// else the months of the whole financing; at least 1, at most 481.
int defaultBudgetMonths(const CreditList& credits);

// `basis` is the tax basis prepared for the plan's picks (as every evaluation prepares it).
BudgetAnswer FinancingBudget(const PersonRecord& person, const PropertyRecord& property,
                             const CreditList& credits, TaxBasis& basis, const BudgetQuery& query);

// The lowest reserve of the first `months` months of the credits as they are (month index,
// amount), computed month by month as the liquidity window shows it.
struct TightestMonth {
    int index = 0;
    std::int32_t reserve = 0;
};
TightestMonth tightestReserve(const PersonRecord& person, const PropertyRecord& property,
                              const CreditList& credits, TaxBasis& basis, int months);

} // namespace domora

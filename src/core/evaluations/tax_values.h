#pragma once
// The tax values that the windows, the report and the liquidity show, in whole DM (halves
// away from zero). Year index a counts calendar years from the financing start year. Every
// value recomputes its chain; evaluate the years in ascending order, so that the fourth year
// of the interest deduction gets the carry-over of the move-in year.

#include <cstdint>

#include "core/evaluations/tax_basis.h"

namespace domora {

enum class TaxSummary : int {
    IncomeWithoutHome = 1, // taxable income without the home
    TaxWithoutHome = 2,    // income tax and church tax without the home
    HomeDeductions = 3,
    IncomeWithHome = 4,
    TaxWithHome = 5,
    TaxSaving = 6,
};

enum class TaxDetail : int {
    RentIncome = 1,
    RentalDeductions = 2,
    BasicSubsidy = 3,
    InterestDeduction = 4,
    HomeOffice = 5,
    ChildBuildingAllowance = 6,
};

inline constexpr int kTaxValueKinds = 6;

// Kinds 1..6 (TaxSummary); 0 for any other kind.
std::int32_t TaxSummaryValue(const TaxInputs& in, int kind, int a);
// Kinds 1..6 (TaxDetail); 0 for any other kind.
std::int32_t TaxDetailValue(const TaxInputs& in, int kind, int a);

// Years that the tax table lists: 40 with a rented or office part, else up to the end of the
// subsidies (eight years from the move-in). Negative when the move-in lies long before.
int TaxYearCount(const TaxBasis& basis);

// A cell of the tax table: -1 from year TaxYearCount() on; code 0 the calendar year, 11..16
// the summary values, 21..26 the detail values, any other code 0.
std::int32_t TaxTableValue(const TaxInputs& in, int code, int a);

// The tax saving of the nth year (n = 1 is the financing start year).
std::int32_t YearlyTaxSaving(const TaxInputs& in, int n);
// The saving of the year of month index m, spread over its months of the financing.
std::int32_t MonthlyTaxSaving(const TaxInputs& in, int m);
// The savings of the years the tax table lists.
std::int32_t TotalTaxSaving(const TaxInputs& in);

} // namespace domora

#pragma once
// The household's liquidity in one month of the financing: income, deductions, living costs,
// running costs of the home, the payments to the lenders and what is left. Computed in Real6
// from the picked records, the schedules and the tax basis of the moment the window opened.

#include <cstdint>

#include "core/base/month_date.h"
#include "core/base/real6.h"
#include "core/evaluations/tax_basis.h"

namespace domora {

struct LiquidityMonth {
    MonthDate month; // the financing start plus the month index
    Real6 grossIncome;
    Real6 taxDeduction;    // income tax and church tax
    Real6 socialInsurance; // pension and unemployment insurance
    Real6 healthInsurance;
    std::int32_t netPay = 0;
    Real6 livingCosts;
    Real6 homeCosts; // running costs of the home
    std::int32_t available = 0;
    Real6 financingCosts; // interest and repayment of all credits
    std::int32_t reserve = 0;
};

// Month index k counts months from the financing start (0..480). Beyond the schedules a month
// has no financing costs.
LiquidityMonth LiquidityOf(const TaxInputs& in, int k);

// The whole DM that the liquidity window shows for a value (halves to the even neighbour).
std::int32_t shownDm(Real6 value);

// The interest and repayment of all credits in month index k (0 without schedules).
Real6 financingCostsOf(const ScheduleSet& schedules, int k);
// What is left of an available amount once the month's financing costs are paid.
std::int32_t reserveOf(std::int32_t available, Real6 financingCosts);

} // namespace domora

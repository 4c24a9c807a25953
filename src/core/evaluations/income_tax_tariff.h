#pragma once
// The income-tax tariff of 1990 (basic and splitting), in Real6 as the old figures were made.

#include "core/base/real6.h"

namespace domora {

// The tax in whole DM on a taxable income x: the income is taken in steps of 54 DM and every
// product of the formula is cut (not rounded) to three decimals. Splitting: twice the basic
// tax of half the income.
Real6 IncomeTaxTariff(Real6 x, bool splitting);

} // namespace domora

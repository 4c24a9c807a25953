#pragma once
// The rules that keep a property record consistent: the defaults a page fills in when it is
// first shown, and the derived values a page recomputes when it accepts its input.
// "Not given" (-1) counts as 0 in every sum and product.

#include "core/plan/property_record.h"

namespace domora {

// Fill-ins: each acts only while its pending flag is set, clears the flag and reports
// whether it filled anything.

// The buying costs (size page, when buying): amounts and dates not given, standard rates.
bool fillPendingBuyingCosts(PropertyRecord& record);
// The building costs (building page): amounts not given, standard rates.
bool fillPendingBuildingCosts(PropertyRecord& record);
// The rental data: rent and its increase from the comparison rent, the depreciation method
// the completion date allows first (2,0 % from January 1925 on, else 2,5 %).
bool fillPendingRental(PropertyRecord& record);

// Derived values. The rents and the three fees are computed fields of their pages
// (core/forms/computation.h).
// Buying: price + renovation + modernisation. Building: land + building costs.
void updateMaterialValue(PropertyRecord& record);
// Material value, the three fees and other costs, plus the site costs when building.
void updateTotalCosts(PropertyRecord& record);
// lendingRate x materialValue / 10000, rounded.
void updateLendingValue(PropertyRecord& record);
// Each row's total = count x amount; totalUpkeep = the sum of the eight totals.
void updateUpkeepTotals(PropertyRecord& record);
// Without a rental plan nothing is rented out.
void clearRentedAreaWithoutRental(PropertyRecord& record);

} // namespace domora

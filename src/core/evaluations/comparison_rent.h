#pragma once
// The rent the household would pay instead of financing the home, for the credit course.
// Computed in extended precision; the course shows it in whole DM, halves to even.

#include "core/plan/property_record.h"

namespace domora {

// The comparison rent of month index m (months since the financing start): the monthly
// comparison rent, grown by its yearly increase once per full year.
double ComparisonRent(const PropertyRecord& property, int m);
// ComparisonRent(0) + ... + ComparisonRent(m); 0 for a negative m.
double ComparisonRentSum(const PropertyRecord& property, int m);

} // namespace domora

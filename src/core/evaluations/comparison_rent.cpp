#include "core/evaluations/comparison_rent.h"

#include "core/base/amount.h"

namespace domora {

namespace {

long double yearlyFactor(const PropertyRecord& property) {
    return 1.0L + static_cast<long double>(counted(property.comparisonRentIncrease)) / 10000.0L;
}

long double firstRent(const PropertyRecord& property) {
    return static_cast<long double>(counted(property.comparisonRent)) / 100.0L;
}

} // namespace

double ComparisonRent(const PropertyRecord& property, int m) {
    const long double factor = yearlyFactor(property);
    long double rent = firstRent(property);
    for (int year = 0; year < m / 12; ++year)
        rent *= factor;
    return static_cast<double>(rent);
}

double ComparisonRentSum(const PropertyRecord& property, int m) {
    const long double factor = yearlyFactor(property);
    long double rent = firstRent(property);
    long double sum = 0;
    for (int k = 0; k <= m; ++k) {
        // The same products as the rent of month k: one more factor each full year.
        if (k > 0 && k % 12 == 0)
            rent *= factor;
        sum += rent;
    }
    return static_cast<double>(sum);
}

} // namespace domora

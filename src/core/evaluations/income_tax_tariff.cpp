#include "core/evaluations/income_tax_tariff.h"

#include <cmath>

namespace domora {

namespace {

Real6 cut(Real6 v) {
    return Real6(std::trunc(v.toDouble()));
}

// v cut to three decimals.
Real6 cutTo3(Real6 v) {
    return cut(v * Real6(1000)) / Real6(1000);
}

// The same for large values: the cut is taken on the fraction alone, so that the scaled
// value stays small.
Real6 cutFractionTo3(Real6 v) {
    const Real6 whole = cut(v);
    return whole + cutTo3(v - whole);
}

Real6 basicTariff(Real6 x) {
    const Real6 x54 = cut(x / Real6(54)) * Real6(54);
    if (x <= Real6(5616))
        return Real6();
    if (x <= Real6(8153))
        return cut(cutTo3(Real6(0.19) * x54) - Real6(1067));
    if (x <= Real6(120041)) {
        const Real6 y = (x54 - Real6(8100)) / Real6(10000);
        return cut(cutTo3((cutTo3(Real6(151.94) * y) + Real6(1900)) * y) + Real6(472));
    }
    return cut(cutFractionTo3(Real6(0.53) * x54) - Real6(22842));
}

} // namespace

Real6 IncomeTaxTariff(Real6 x, bool splitting) {
    if (splitting)
        return Real6(2) * basicTariff(x / Real6(2));
    return basicTariff(x);
}

} // namespace domora

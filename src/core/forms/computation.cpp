#include "core/forms/computation.h"

#include <algorithm>
#include <limits>

#include "core/base/amount.h"
#include "core/base/rounding.h"

namespace domora {

std::optional<std::int32_t> compute(Computation c, std::int32_t operand1, std::int32_t operand2) {
    // An operand that is not given counts 0, as everywhere else.
    const std::int64_t a = counted(operand1);
    const std::int64_t b = counted(operand2);
    std::int64_t result = 0;
    switch (c.formula) {
    case Formula::Product:
        result = a * b;
        break;
    case Formula::PerHundred:
        result = divideHalfEven(a * b, 100);
        break;
    case Formula::PerTenThousand:
        result = divideHalfEven(a * b, 10000);
        break;
    case Formula::PerTenThousandCapped:
        result = divideHalfEven(a * std::min<std::int64_t>(b, c.ceiling), 10000);
        break;
    }
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(result);
}

} // namespace domora

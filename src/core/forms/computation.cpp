#include "core/forms/computation.h"

#include <algorithm>
#include <limits>

#include "core/base/rounding.h"

namespace domora {

std::optional<std::int32_t> compute(Computation c, std::int32_t operand1, std::int32_t operand2) {
    const std::int64_t a = operand1;
    std::int64_t result = 0;
    switch (c.formula) {
    case Formula::Product:
        result = a * operand2;
        break;
    case Formula::PerHundred:
        result = divideHalfEven(a * operand2, 100);
        break;
    case Formula::PerTenThousand:
        result = divideHalfEven(a * operand2, 10000);
        break;
    case Formula::PerTenThousandCapped:
        result = divideHalfEven(a * std::min(operand2, c.ceiling), 10000);
        break;
    }
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(result);
}

} // namespace domora

#pragma once
// The formulas of computed fields: a value of the record derived from two others.

#include <cstdint>
#include <optional>

namespace domora {

enum class Formula {
    Product,              // operand1 * operand2
    PerHundred,           // operand1 * operand2 / 100, rounded
    PerTenThousand,       // operand1 * operand2 / 10000, rounded
    PerTenThousandCapped, // operand1 * min(operand2, ceiling) / 10000, rounded
};

struct Computation {
    Formula formula = Formula::Product;
    std::int32_t ceiling = 0; // PerTenThousandCapped only

    static constexpr Computation product() { return {Formula::Product, 0}; }
    static constexpr Computation perHundred() { return {Formula::PerHundred, 0}; }
    static constexpr Computation perTenThousand() { return {Formula::PerTenThousand, 0}; }
    static constexpr Computation perTenThousandCapped(std::int32_t ceiling) {
        return {Formula::PerTenThousandCapped, ceiling};
    }
};

// Computed exactly; a half goes to the even neighbour; an operand that is not given (-1)
// counts 0. Nothing when the result does not fit a stored 32-bit value. The one place of
// these formulas: the pages' computed fields and the record rules both use it.
std::optional<std::int32_t> compute(Computation c, std::int32_t operand1, std::int32_t operand2);

} // namespace domora

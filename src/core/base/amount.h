#pragma once
// The "not given" convention of record fields and the integer arithmetic of derived values.

#include <cstdint>
#include <limits>

namespace domora {

// A number or date field that the user left empty.
inline constexpr std::int32_t kNotGiven = -1;

constexpr bool isGiven(std::int32_t value) {
    return value != kNotGiven;
}

// The value a field enters a computation with: "not given" counts as 0, any other value
// (other negative values included) as it is.
constexpr std::int64_t counted(std::int32_t value) {
    return value == kNotGiven ? 0 : value;
}

// Derived values are stored in 32 bits; a result beyond that range is held at its limit
// rather than wrapped into a value of the wrong sign.
constexpr std::int32_t saturatedInt32(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

} // namespace domora

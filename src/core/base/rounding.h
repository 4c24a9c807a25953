#pragma once
// The three ways this program turns a computed value into a stored integer.
// Each use names the one its rule asks for.

#include <cmath>
#include <cstdint>

namespace domora {

// Nearest integer, an exact half to the even neighbour (extended-precision results).
inline double roundHalfEven(double x) { return std::nearbyint(x); }
// Nearest integer, an exact half away from zero (Real6 results of the tax computation).
inline double roundHalfAway(double x) { return std::round(x); }
// Cut towards zero.
inline double truncateTowardZero(double x) { return std::trunc(x); }

inline std::int32_t toInt32HalfEven(double x) { return static_cast<std::int32_t>(roundHalfEven(x)); }
inline std::int32_t toInt32HalfAway(double x) { return static_cast<std::int32_t>(roundHalfAway(x)); }
inline std::int32_t toInt32Truncated(double x) { return static_cast<std::int32_t>(truncateTowardZero(x)); }

// Integer quotient rounded to nearest, ties to even, computed exactly (no double).
constexpr std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t q = numerator / denominator;
    std::int64_t r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    const std::int64_t twice = 2 * r;
    if (twice > denominator || (twice == denominator && (q & 1) != 0))
        ++q;
    return q;
}

} // namespace domora

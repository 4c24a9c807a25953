#pragma once
// The small arithmetic that the evaluations share: record fields as Real6, yearly growth
// factors, the two roundings to whole DM, and the calendar of plain month numbers.

#include <cstdint>

#include "core/base/amount.h"
#include "core/base/month_date.h"
#include "core/base/real6.h"
#include "core/base/rounding.h"

namespace domora {

// A record field as it enters a computation ("not given" as 0).
inline Real6 fieldValue(std::int32_t stored) {
    return Real6(static_cast<std::int32_t>(counted(stored)));
}

// 1 + p for a percentage stored in hundredths of a percent.
inline Real6 growthFactor(std::int32_t storedPercent) {
    return Real6(1) + fieldValue(storedPercent) / Real6(10000);
}

// factor^exponent by repeated multiplication, as the old figures were made; 1 for an
// exponent of 0 or below.
inline Real6 power(Real6 factor, int exponent) {
    Real6 result(1);
    for (int i = 0; i < exponent; ++i)
        result *= factor;
    return result;
}

// Whole DM with halves away from zero (the tax values), held at the 32-bit limits.
inline std::int32_t roundedDm(Real6 value) {
    const double r = roundHalfAway(value.toDouble());
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

// Whole DM with halves to the even neighbour (the figures of the liquidity and the
// comparison), held at the 32-bit limits.
inline std::int32_t nearestDm(double value) {
    const double r = roundHalfEven(value);
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(r);
}
inline Real6 nearest(Real6 value) {
    return Real6(roundHalfEven(value.toDouble()));
}

// The month number of a date (months since January 1900); a date that is not given counts
// as month 0 of the year 1900, which the number -1 stands for.
inline std::int64_t monthNumberOf(MonthDate date) {
    return date.isGiven() ? date.months() : -1;
}
inline int calendarYearOf(std::int64_t monthNumber) {
    return monthNumber < 0 ? 1900 : static_cast<int>(monthNumber / 12) + 1900;
}
// 1..12; 0 for the month of a date that is not given.
inline int calendarMonthOf(std::int64_t monthNumber) {
    return monthNumber < 0 ? 0 : static_cast<int>(monthNumber % 12) + 1;
}
inline int yearOf(MonthDate date) {
    return calendarYearOf(monthNumberOf(date));
}
inline int monthOf(MonthDate date) {
    return calendarMonthOf(monthNumberOf(date));
}
// The month number of month m of year y.
constexpr std::int64_t monthNumber(int month, int year) {
    return std::int64_t(year - 1900) * 12 + month - 1;
}

} // namespace domora

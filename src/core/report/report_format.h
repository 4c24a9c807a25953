#pragma once
// The number and date forms of the printed report.

#include <cstdint>
#include <string>

#include "core/base/month_date.h"
#include "core/base/real6.h"

namespace domora {

// Fixed point with `decimals` digits after a comma, right-justified in `width` characters
// (wider values take more); exact halves of the last digit away from zero. 12.5 -> "12,50".
std::string reportFixed(double value, int width = 10, int decimals = 2);
inline std::string reportFixed(Real6 value, int width = 10, int decimals = 2) {
    return reportFixed(value.toDouble(), width, decimals);
}

// "MM/YYYY" of a month number (months since January 1900); "MM/YY" for the short form.
std::string reportMonth(std::int64_t monthNumber, bool shortYear = false);

// Five digits with leading zeros; empty when not given.
std::string reportPostcode(std::int32_t postcode);

} // namespace domora

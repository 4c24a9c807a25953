/*
 * Builds the report's numbers, months and postcodes as strings, with the decimal comma inserted by
 * hand so that no locale affects it.
 */
#include "core/report/report_format.h"

#include <cmath>
#include <cstdio>

#include "core/base/rounding.h"

namespace domora {

// Works on the scaled whole number: -0.25 with one decimal becomes 2.5, rounds to 3, is padded to
// "03", split to "0,3" and gets its sign last.
std::string reportFixed(double value, int width, int decimals) {
    decimals = decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals);
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // A Real6 has 40 significant bits, so value * 100 is exact in a double and the rounding
    // sees the true half.
    const double scaled = roundHalfAway(std::fabs(value) * scale);
    // A value that rounds to zero loses its minus: -0.001 prints as "0,00".
    const bool negative = value < 0 && scaled != 0;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", scaled);
    std::string s = digits;
    if (decimals > 0) {
        if (s.size() <= std::size_t(decimals))
            s.insert(0, std::size_t(decimals) + 1 - s.size(), '0');
        s.insert(s.size() - std::size_t(decimals), 1, ',');
    }
    if (negative)
        s.insert(0, 1, '-');
    if (int(s.size()) < width)
        s.insert(0, std::size_t(width) - s.size(), ' ');
    return s;
}

std::string reportMonth(std::int64_t monthNumber, bool shortYear) {
    // Negative months count as 0, "01/1900"; 1199 gives 11 + 1 and 99 + 1900, "12/1999".
    const std::int64_t m = monthNumber < 0 ? 0 : monthNumber;
    const int month = int(m % 12) + 1;
    const long long year = m / 12 + 1900;
    char text[32];
    if (shortYear)
        std::snprintf(text, sizeof text, "%02d/%02lld", month, year % 100);
    else
        std::snprintf(text, sizeof text, "%02d/%04lld", month, year);
    return text;
}

std::string reportPostcode(std::int32_t postcode) {
    if (postcode < 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%05d", postcode);
    return text;
}

} // namespace domora

#pragma once
// German notation of numbers and dates as the input fields show and read them:
// "," before the decimals, "." between groups of thousands; dates day.month.year
// or month/year. Pure functions; the forms attach the messages.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/month_date.h"

namespace domora {

// Edit controls deliver at most this many characters; longer input is cut first.
inline constexpr std::size_t kMaxFieldChars = 63;

// "1.234", "12,34", "0,05", "1.000.000". A negative value is "-" and the form of its magnitude.
std::string formatNumber(std::int32_t value, int decimals);

struct NumberReading {
    enum class Status { Ok, Empty, FormatError };
    Status status = Status::Empty;
    std::int32_t value = 0;
    // Where scanning stopped (index into the text after the blanks were removed), for
    // FormatError; 0 when the digits were well formed but too large for 32 bits.
    int errorPosition = 0;
};
// The text is cut to kMaxFieldChars first. Only dots, or a lone comma, is a format error.
NumberReading readNumber(std::string_view text, int decimals);

struct DateReading {
    enum class Status { Ok, Empty, Invalid };
    Status status = Status::Empty;
    MonthDate value;
};
// The text is cut to kMaxFieldChars first. Years that a MonthDate cannot hold are invalid.
DateReading readDate(std::string_view text, DateForm form);

// The limits that pages put on numbers.
enum class NumberLimit {
    None,
    BelowTenMillion,        // 0 <= v < 10 000 000
    NonZeroBelowTenMillion, // 0 < v < 10 000 000
    UpTo10000,              // 0 <= v <= 10000
    CreditMonths,           // 0 < v < 480
    Percent,                // v <= 100 in units of the field (100 * 10^d)
};
bool withinLimit(std::int32_t value, NumberLimit limit, int decimals);

} // namespace domora

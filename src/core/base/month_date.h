#pragma once
// A month, optionally with a day: low 24 bits count months since January 1900,
// high 8 bits hold the day of the month or 0. Negative means "no date".
// Packed: record blocks hold dates at odd offsets, and its methods must be callable there.

#include <compare>
#include <cstdint>
#include <string>

namespace domora {

#pragma pack(push, 1)
struct MonthDate {
    std::int32_t raw = -1;

    constexpr MonthDate() = default;
    constexpr explicit MonthDate(std::int32_t value) : raw(value) {}

    // Two-digit years mean 19yy.
    static constexpr MonthDate fromMonthYear(int month, int year) {
        const int y = year < 100 ? year + 1900 : year;
        return MonthDate((y - 1900) * 12 + month - 1);
    }
    static constexpr MonthDate fromDayMonthYear(int day, int month, int year) {
        return MonthDate(day * (1 << 24) + fromMonthYear(month, year).raw);
    }

    constexpr bool isGiven() const { return raw >= 0; }
    constexpr std::int32_t months() const { return raw & 0xFFFFFF; }
    constexpr int year() const { return months() / 12 + 1900; }
    constexpr int month() const { return months() % 12 + 1; }
    constexpr int day() const { return (raw >> 24) & 0xFF; }

    constexpr auto operator<=>(const MonthDate&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(MonthDate) == 4 && alignof(MonthDate) == 1);

// The days of a month (1-12) of a year (full, 1900 and on): the Gregorian calendar.
constexpr int daysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The four display forms of dates.
enum class DateForm : int {
    DayMonthYear4 = 0, // 15.01.1994
    MonthYear4 = 1,    // 01/1994
    DayMonthYear2 = 2, // 15.01.94
    MonthYear2 = 3,    // 01/94
};

// Empty for a date that is not given.
std::string formatDate(MonthDate date, DateForm form);

} // namespace domora

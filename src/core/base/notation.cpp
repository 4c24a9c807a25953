#include "core/base/notation.h"

#include <limits>

namespace domora {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Cut to what an edit control delivers, then without leading and trailing blanks.
std::string_view fieldText(std::string_view text) {
    text = text.substr(0, kMaxFieldChars);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Decimal digits of a magnitude with the comma and the thousands dots.
std::string groupDigits(std::string digits, int decimals) {
    const std::size_t d = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    if (digits.size() < d + 1)
        digits.insert(0, d + 1 - digits.size(), '0');
    const std::size_t integerDigits = digits.size() - d;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    if (d > 0) {
        out += ',';
        out.append(digits, integerDigits, d);
    }
    return out;
}

// A MonthDate holds the months since January 1900 in 24 bits.
constexpr std::int64_t kLastYearOffset = ((std::int64_t{1} << 24) - 12) / 12;

// Digits from pos on, at least one; a value too large for any field saturates.
bool readDigits(std::string_view text, std::size_t& pos, std::int64_t& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (value < 1'000'000'000)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool isDateSeparator(char c) {
    return c == '.' || c == '/';
}

} // namespace

std::string formatNumber(std::int32_t value, int decimals) {
    // The magnitude in 64 bits: the lowest int32 has no positive counterpart.
    const std::int64_t v = value;
    if (v >= 0)
        return groupDigits(std::to_string(v), decimals);
    std::string out(1, '-');
    out += groupDigits(std::to_string(-v), decimals);
    return out;
}

NumberReading readNumber(std::string_view text, int decimals) {
    const std::string_view t = fieldText(text);
    if (t.empty())
        return {};

    std::string digits;
    std::size_t pos = 0;
    for (; pos < t.size(); ++pos) {
        if (t[pos] == '.')
            continue;
        if (!isDigit(t[pos]))
            break;
        digits += t[pos];
    }
    int fractionDigits = 0;
    if (pos < t.size() && t[pos] == ',' && decimals > 0) {
        ++pos;
        while (pos < t.size() && fractionDigits < decimals && isDigit(t[pos])) {
            digits += t[pos++];
            ++fractionDigits;
        }
    }
    NumberReading r;
    r.status = NumberReading::Status::FormatError;
    r.errorPosition = static_cast<int>(pos);
    // Only dots, or a lone comma, give no digit at all: that is no number either.
    if (pos < t.size() || digits.empty())
        return r;
    if (decimals > fractionDigits)
        digits.append(static_cast<std::size_t>(decimals - fractionDigits), '0');

    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            r.errorPosition = 0;
            return r;
        }
    }
    r.status = NumberReading::Status::Ok;
    r.value = static_cast<std::int32_t>(value);
    r.errorPosition = 0;
    return r;
}

DateReading readDate(std::string_view text, DateForm form) {
    const std::string_view t = fieldText(text);
    if (t.empty())
        return {};

    DateReading invalid;
    invalid.status = DateReading::Status::Invalid;

    const bool withDay = form == DateForm::DayMonthYear4 || form == DateForm::DayMonthYear2;
    const bool fourDigitYear = form == DateForm::DayMonthYear4 || form == DateForm::MonthYear4;
    std::int64_t parts[3] = {0, 0, 0};
    const int count = withDay ? 3 : 2;
    std::size_t pos = 0;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            if (pos >= t.size() || !isDateSeparator(t[pos]))
                return invalid;
            ++pos;
        }
        if (!readDigits(t, pos, parts[k]))
            return invalid;
    }
    if (pos != t.size())
        return invalid;

    const std::int64_t day = withDay ? parts[0] : 0;
    const std::int64_t month = parts[count - 2];
    std::int64_t year = parts[count - 1];
    if (year >= 100) {
        if (!fourDigitYear || year < 1900)
            return invalid;
        year -= 1900;
    }
    // Years beyond what the 24 month bits hold would spill into the day.
    if (month < 1 || month > 12 || year > kLastYearOffset)
        return invalid;
    // A date with a day must exist in the calendar (no 31.02. or 00.05.).
    if (withDay &&
        (day < 1 || day > daysInMonth(static_cast<int>(month), static_cast<int>(year) + 1900)))
        return invalid;

    DateReading r;
    r.status = DateReading::Status::Ok;
    r.value = MonthDate(static_cast<std::int32_t>(day * (1 << 24) + year * 12 + month - 1));
    return r;
}

bool withinLimit(std::int32_t value, NumberLimit limit, int decimals) {
    switch (limit) {
    case NumberLimit::None:
        return true;
    case NumberLimit::BelowTenMillion:
        return value >= 0 && value < 10'000'000;
    case NumberLimit::NonZeroBelowTenMillion:
        return value > 0 && value < 10'000'000;
    case NumberLimit::UpTo10000:
        return value >= 0 && value <= 10000;
    case NumberLimit::CreditMonths:
        return value > 0 && value < 480;
    case NumberLimit::Percent: {
        std::int64_t hundred = 100;
        for (int i = 0; i < decimals && hundred <= std::numeric_limits<std::int32_t>::max(); ++i)
            hundred *= 10;
        return value <= hundred;
    }
    }
    return false;
}

} // namespace domora

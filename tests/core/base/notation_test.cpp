#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/base/notation.h"

using namespace domora;

namespace {

std::string caseName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// -------- formatting --------

struct FormatCase {
    const char* name;
    std::int32_t value;
    int decimals;
    const char* shown;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, Shows) {
    const auto& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.decimals), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumber,
    testing::Values(FormatCase{"thousands", 1234, 0, "1.234"},
                    FormatCase{"two_decimals", 1234, 2, "12,34"},
                    FormatCase{"leading_zero", 5, 2, "0,05"},
                    FormatCase{"trailing_zeros", 1300, 2, "13,00"},
                    FormatCase{"million", 1000000, 0, "1.000.000"}, FormatCase{"zero", 0, 0, "0"},
                    FormatCase{"zero_two_decimals", 0, 2, "0,00"},
                    FormatCase{"three_digits_no_dot", 999, 0, "999"},
                    FormatCase{"dot_in_integer_part_only", 123456789, 2, "1.234.567,89"},
                    FormatCase{"one_decimal", 12345, 1, "1.234,5"},
                    FormatCase{"largest", 2147483647, 0, "2.147.483.647"},
                    FormatCase{"negative", -1234, 2, "-12,34"},
                    FormatCase{"lowest", -2147483647 - 1, 0, "-2.147.483.648"}),
    [](const auto& info) { return std::string(info.param.name); });

// -------- reading numbers --------

using NS = NumberReading::Status;

struct ReadCase {
    const char* text;
    int decimals;
    NS status;
    std::int32_t value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" d=" << c.decimals;
}

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, Reads) {
    const auto& c = GetParam();
    const NumberReading r = readNumber(c.text, c.decimals);
    EXPECT_EQ(r.status, c.status);
    if (c.status == NS::Ok) {
        EXPECT_EQ(r.value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(
        ReadCase{"1.2.3", 0, NS::Ok, 123}, ReadCase{",5", 2, NS::Ok, 50},
        ReadCase{"12,", 2, NS::Ok, 1200}, ReadCase{"-5", 2, NS::FormatError, 0},
        ReadCase{"1.234,5", 2, NS::Ok, 123450}, ReadCase{"12,345", 2, NS::FormatError, 0},
        ReadCase{"  12,3  ", 2, NS::Ok, 1230}, ReadCase{"1 2", 0, NS::FormatError, 0},
        ReadCase{"12a", 0, NS::FormatError, 0}, ReadCase{"12,5", 0, NS::FormatError, 0},
        ReadCase{"12,", 0, NS::FormatError, 0}, ReadCase{"1,2.3", 2, NS::FormatError, 0},
        ReadCase{"...", 0, NS::FormatError, 0}, ReadCase{",", 2, NS::FormatError, 0},
        ReadCase{"", 2, NS::Empty, 0}, ReadCase{"    ", 2, NS::Empty, 0},
        ReadCase{"2147483647", 0, NS::Ok, 2147483647},
        ReadCase{"2147483648", 0, NS::FormatError, 0}, ReadCase{"21474837", 2, NS::FormatError, 0},
        ReadCase{"0000000000000000000042", 0, NS::Ok, 42},
        ReadCase{"10.000.000", 0, NS::Ok, 10000000}),
    [](const auto& info) {
        return caseName(std::string(info.param.text) + "_d" + std::to_string(info.param.decimals)) +
               "_" + std::to_string(info.index);
    });

TEST(ReadNumberCut, TextIsCutTo63CharactersFirst) {
    // 63 characters: a number followed by blanks; what lies beyond is never looked at.
    const std::string kept = "42" + std::string(61, ' ');
    EXPECT_EQ(readNumber(kept + "x", 0).status, NS::Ok);
    EXPECT_EQ(readNumber(kept + "x", 0).value, 42);
    EXPECT_EQ(readNumber(std::string(63, ' ') + "7", 0).status, NS::Empty);
    // 64 digits would overflow; cut to 63 they still do.
    EXPECT_EQ(readNumber(std::string(64, '9'), 0).status, NS::FormatError);
}

TEST(ReadNumberCut, ErrorPositionIsWhereScanningStopped) {
    EXPECT_EQ(readNumber("  12x3", 0).errorPosition, 2);
    EXPECT_EQ(readNumber("12,345", 2).errorPosition, 5);
    EXPECT_EQ(readNumber("-5", 2).errorPosition, 0);
}

// -------- reading dates --------

using DS = DateReading::Status;

struct DateCase {
    const char* text;
    DateForm form;
    DS status;
    int day, month, year;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" form " << int(c.form);
}

class ReadDate : public testing::TestWithParam<DateCase> {};

TEST_P(ReadDate, Reads) {
    const auto& c = GetParam();
    const DateReading r = readDate(c.text, c.form);
    EXPECT_EQ(r.status, c.status);
    if (c.status == DS::Ok) {
        EXPECT_EQ(r.value, MonthDate::fromDayMonthYear(c.day, c.month, c.year));
    }
}

constexpr DateForm F0 = DateForm::DayMonthYear4;
constexpr DateForm F1 = DateForm::MonthYear4;
constexpr DateForm F2 = DateForm::DayMonthYear2;
constexpr DateForm F3 = DateForm::MonthYear2;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDate,
    testing::Values(
        DateCase{"1.1.5", F0, DS::Ok, 1, 1, 1905}, DateCase{"1.1.2005", F0, DS::Ok, 1, 1, 2005},
        DateCase{"1.1.1805", F0, DS::Invalid, 0, 0, 0},
        // Days that the calendar does not have are refused (1900 was no leap year, 2000 was).
        DateCase{"31.02.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"31.02.60", F2, DS::Invalid, 0, 0, 0},
        DateCase{"29.02.60", F2, DS::Ok, 29, 2, 1960},
        DateCase{"29.02.00", F2, DS::Invalid, 0, 0, 0},
        DateCase{"29.02.2000", F0, DS::Ok, 29, 2, 2000},
        DateCase{"29.02.1994", F0, DS::Invalid, 0, 0, 0},
        DateCase{"31.04.1994", F0, DS::Invalid, 0, 0, 0},
        DateCase{"30.04.1994", F0, DS::Ok, 30, 4, 1994},
        DateCase{"31.12.94", F2, DS::Ok, 31, 12, 1994},
        DateCase{"7/1994", F3, DS::Invalid, 0, 0, 0}, DateCase{"7/1994", F1, DS::Ok, 0, 7, 1994},
        DateCase{"07/94", F3, DS::Ok, 0, 7, 1994}, DateCase{"15/03.1994", F0, DS::Ok, 15, 3, 1994},
        DateCase{" 15.03.94 ", F2, DS::Ok, 15, 3, 1994},
        DateCase{"15.03.1994", F2, DS::Invalid, 0, 0, 0},
        DateCase{"32.01.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"01.13.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"01.00.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"0.01.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"15.03.94x", F2, DS::Invalid, 0, 0, 0},
        DateCase{"15.03.94.", F2, DS::Invalid, 0, 0, 0},
        DateCase{"15.03", F2, DS::Invalid, 0, 0, 0}, DateCase{"15..94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"15 .03.94", F2, DS::Invalid, 0, 0, 0},
        DateCase{"03-1994", F1, DS::Invalid, 0, 0, 0},
        DateCase{"-3/1994", F1, DS::Invalid, 0, 0, 0},
        DateCase{"1/99999999999", F1, DS::Invalid, 0, 0, 0}, DateCase{"", F0, DS::Empty, 0, 0, 0},
        DateCase{"   ", F3, DS::Empty, 0, 0, 0}),
    [](const auto& info) {
        return caseName(std::string(info.param.text) + "_f" +
                        std::to_string(static_cast<int>(info.param.form))) +
               "_" + std::to_string(info.index);
    });

// -------- limits --------

struct LimitCase {
    NumberLimit limit;
    int decimals;
    std::int32_t value;
    bool within;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "limit " << int(c.limit) << " d=" << c.decimals << " v=" << c.value;
}

class WithinLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(WithinLimit, Checks) {
    const auto& c = GetParam();
    EXPECT_EQ(withinLimit(c.value, c.limit, c.decimals), c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithinLimit,
    testing::Values(LimitCase{NumberLimit::BelowTenMillion, 0, 9999999, true},
                    LimitCase{NumberLimit::BelowTenMillion, 0, 10000000, false},
                    LimitCase{NumberLimit::BelowTenMillion, 0, 0, true},
                    LimitCase{NumberLimit::NonZeroBelowTenMillion, 0, 0, false},
                    LimitCase{NumberLimit::UpTo10000, 0, 10000, true},
                    LimitCase{NumberLimit::UpTo10000, 0, 10001, false},
                    LimitCase{NumberLimit::CreditMonths, 0, 479, true},
                    LimitCase{NumberLimit::CreditMonths, 0, 480, false},
                    LimitCase{NumberLimit::CreditMonths, 0, 0, false},
                    LimitCase{NumberLimit::Percent, 2, 10000, true},
                    LimitCase{NumberLimit::Percent, 2, 10001, false},
                    LimitCase{NumberLimit::Percent, 0, 101, false},
                    LimitCase{NumberLimit::None, 0, -5, true}));

} // namespace

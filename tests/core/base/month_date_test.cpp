#include <gtest/gtest.h>

#include "core/base/month_date.h"

using namespace domora;

struct DateFormCase {
    std::int32_t raw;
    DateForm form;
    const char* shown;
};

void PrintTo(const DateFormCase& c, std::ostream* os) { *os << c.raw << " form " << int(c.form); }

class MonthDateForms : public testing::TestWithParam<DateFormCase> {};

TEST_P(MonthDateForms, Shows) {
    const auto& c = GetParam();
    EXPECT_EQ(formatDate(MonthDate(c.raw), c.form), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MonthDateForms,
    testing::Values(DateFormCase{1128, DateForm::MonthYear4, "01/1994"},
                    DateFormCase{1128, DateForm::MonthYear2, "01/94"},
                    DateFormCase{15 * (1 << 24) + 1128, DateForm::DayMonthYear4, "15.01.1994"},
                    DateFormCase{15 * (1 << 24) + 1128, DateForm::DayMonthYear2, "15.01.94"},
                    DateFormCase{(2005 - 1900) * 12 + 6, DateForm::MonthYear2, "07/05"},
                    DateFormCase{-1, DateForm::DayMonthYear4, ""},
                    DateFormCase{-5, DateForm::MonthYear4, ""}));

TEST(MonthDate, FromMonthAndYear) {
    EXPECT_EQ(MonthDate::fromMonthYear(1, 1994).raw, 1128);
    EXPECT_EQ(MonthDate::fromMonthYear(1, 94).raw, 1128);
    EXPECT_EQ(MonthDate::fromMonthYear(3, 1994).raw, 1130);
    EXPECT_EQ(MonthDate::fromDayMonthYear(15, 3, 1994).raw, 15 * (1 << 24) + 1130);
    const MonthDate d = MonthDate::fromDayMonthYear(15, 3, 1994);
    EXPECT_EQ(d.year(), 1994);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 15);
    EXPECT_FALSE(MonthDate().isGiven());
}

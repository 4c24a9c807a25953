/*
 * Three formatters that turn numbers into report text are checked against fixed strings: amounts
 * with a decimal comma, month numbers and postcodes. Each is called directly, with no printer or
 * plan.
 */
#include <gtest/gtest.h>

#include "core/report/report_format.h"

using namespace domora;

namespace {

struct FixedCase {
    double value;
    int width;
    const char* text;
};

class ReportFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(ReportFixed, PrintsTwoDecimalsAfterAComma) {
    EXPECT_EQ(reportFixed(GetParam().value, GetParam().width), GetParam().text);
}

// The width is a minimum: 123456789,99 keeps its 12 characters in a field of 10, and width 0 adds
// no blanks. 0.125 is exact in binary, so it tests a true half.
INSTANTIATE_TEST_SUITE_P(Values, ReportFixed,
                         ::testing::Values(FixedCase{12.5, 10, "     12,50"},
                                           FixedCase{0, 10, "      0,00"},
                                           FixedCase{0.125, 6, "  0,13"},   // halves away
                                           FixedCase{-0.125, 6, " -0,13"},
                                           FixedCase{-0.004, 6, "  0,00"},  // no "-0,00"
                                           FixedCase{244898, 13, "    244898,00"},
                                           FixedCase{0.07, 0, "0,07"},
                                           FixedCase{123456789.994, 10, "123456789,99"}));

// Months count from 0 for January 1900: 1130 = 94 × 12 + 2 is the third month of 1994, and 1211 =
// 100 × 12 + 11 is December 2000.
TEST(ReportMonth, LongAndShortYears) {
    EXPECT_EQ(reportMonth(1130), "03/1994");
    EXPECT_EQ(reportMonth(1130, true), "03/94");
    EXPECT_EQ(reportMonth(1211), "12/2000");
    EXPECT_EQ(reportMonth(1211, true), "12/00");
}

TEST(ReportPostcode, FiveDigitsOrNothing) {
    EXPECT_EQ(reportPostcode(1067), "01067");
    EXPECT_EQ(reportPostcode(-1), "");
}

} // namespace

#include <gtest/gtest.h>

#include "core/base/spreadsheet_csv.h"

using namespace domora;

namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

class CsvNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumber, HasADecimalCommaAndNoGroups) {
    EXPECT_EQ(csvNumber(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, CsvNumber,
                         ::testing::Values(NumberCase{1234.5, 2, "1234,50"},
                                           NumberCase{-1234.5, 2, "-1234,50"},
                                           NumberCase{0.005, 2, "0,01"},
                                           NumberCase{-0.004, 2, "0,00"},
                                           NumberCase{1421600, 2, "1421600,00"},
                                           NumberCase{7, 0, "7"}, NumberCase{-2.5, 0, "-3"}));

TEST(SpreadsheetCsv, StartsWithTheMarkAndEndsEveryRowWithCrLf) {
    const SpreadsheetTable t{{"Monat", "Reserve"}, {{"01/1994", "12,50"}, {"02/1994", "-3,00"}}};
    EXPECT_EQ(spreadsheetCsv(t),
              "\xEF\xBB\xBFMonat;Reserve\r\n01/1994;12,50\r\n02/1994;-3,00\r\n");
}

struct FieldCase {
    const char* field;
    const char* written;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhenItMustBe) {
    const SpreadsheetTable t{{GetParam().field}, {}};
    EXPECT_EQ(spreadsheetCsv(t), std::string("\xEF\xBB\xBF") + GetParam().written + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvField,
    ::testing::Values(FieldCase{"Zinsen DM", "Zinsen DM"}, FieldCase{"Grüße", "Grüße"},
                      FieldCase{"a;b", "\"a;b\""}, FieldCase{"Haus \"Am See\"", "\"Haus \"\"Am See\"\"\""},
                      FieldCase{"zwei\nZeilen", "\"zwei\nZeilen\""}, FieldCase{"", ""}));

} // namespace

#include <gtest/gtest.h>

#include <string>

#include "core/forms/control_declaration.h"

using namespace domora;

namespace {

struct ColumnsCase {
    const char* name;
    std::string text;
    std::string first;
    std::string second;
};

class SplitColumnsTest : public testing::TestWithParam<ColumnsCase> {};

TEST_P(SplitColumnsTest, SplitsAtTheFirstRunOfBlanks) {
    const ColumnsCase& c = GetParam();
    const auto [first, second] = splitColumns(c.text);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitColumnsTest,
    testing::Values(
        ColumnsCase{"month_line", "10                     10,25", "10", "10,25"},
        ColumnsCase{"heading", "Monat:                   Zinssatz:", "Monat:", "Zinssatz:"},
        ColumnsCase{"second_only", "                  Zinssatz:", "", "Zinssatz:"},
        ColumnsCase{"first_only", "Monat:", "Monat:", ""},
        // One blank belongs to a column's text; the second run stays in the value.
        ColumnsCase{"inner_blank", "Kosten je Monat  1.234  DM", "Kosten je Monat", "1.234  DM"},
        ColumnsCase{"empty", "", "", ""},
        ColumnsCase{"blanks", "    ", "", ""}),
    [](const testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

} // namespace

// The texts of the follow-up window are the figures of the follow-up table in German
// notation, with the credit named once and the estimated rate marked.

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/follow_up_view.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

struct GroupedCase {
    double value;
    int decimals;
    const char* text;
};
class GroupedAmount : public ::testing::TestWithParam<GroupedCase> {};
TEST_P(GroupedAmount, GroupsThousandsBeforeTheComma) {
    EXPECT_EQ(groupedAmountText(GetParam().value, GetParam().decimals), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Values, GroupedAmount,
                         ::testing::Values(GroupedCase{0, 2, "0,00"},
                                           GroupedCase{999.994, 2, "999,99"},
                                           GroupedCase{999.995, 2, "1.000,00"},
                                           GroupedCase{-1234.5, 2, "-1.234,50"},
                                           GroupedCase{-123.4, 2, "-123,40"},
                                           GroupedCase{1234567.891, 2, "1.234.567,89"},
                                           GroupedCase{12345678, 0, "12.345.678"}));

// What the window shows, taken back to a spreadsheet's form.
std::string plain(std::string text) {
    std::erase(text, '.');
    if (text.ends_with(" *"))
        text.resize(text.size() - 2);
    return text;
}

TEST(FollowUpView, ShowsTheFiguresOfTheTableOnceForEachCredit) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage());
    putCredit(credits, 3, lifeInsurance());
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 2u);
    const FollowUpView view = followUpView(f);
    const SpreadsheetTable table = followUpTable(f);
    EXPECT_EQ(view.headings.size(), table.header.size());
    ASSERT_EQ(view.rows.size(), table.rows.size());
    int marked = 0;
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
        const FollowUpViewRow& row = view.rows[r];
        ASSERT_EQ(row.cells.size(), table.rows[r].size());
        const bool mortgage = table.rows[r][0] == "1";
        EXPECT_EQ(row.cells[0].empty(), !row.firstOfCredit) << r;
        if (row.firstOfCredit) {
            EXPECT_EQ(row.cells[0], table.rows[r][0] + ". Kredit");
            for (std::size_t c = 1; c < 4; ++c) {
                if (mortgage || c != 3) {
                    EXPECT_EQ(plain(row.cells[c]), table.rows[r][c]) << r << ' ' << c;
                }
            }
            // A life-insurance loan repays nothing after the fixed period.
            if (!mortgage) {
                EXPECT_EQ(row.cells[3], "");
            }
        }
        for (std::size_t c = 4; c < row.cells.size(); ++c)
            EXPECT_EQ(plain(row.cells[c]), table.rows[r][c]) << r << ' ' << c;
        EXPECT_EQ(row.cells[4].ends_with(" *"), row.estimated);
        marked += row.estimated ? 1 : 0;
    }
    EXPECT_EQ(marked, 2); // one estimated rate per credit
    EXPECT_EQ(view.rows[0].cells[1], "12/1998");
    EXPECT_TRUE(followUpView({}).rows.empty());
}

} // namespace

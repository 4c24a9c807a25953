// The evaluation windows' tables for spreadsheets: the figures the windows show, over their
// whole range and in their order of evaluation.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/evaluations/evaluation_pages.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/liquidity.h"
#include "core/evaluations/tax_values.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

// A cell of the tax window as a plain number: no padding, no group dots.
std::string plain(std::string text) {
    std::erase(text, ' ');
    std::erase(text, '.');
    return text;
}

TEST(LiquidityTable, EveryMonthTheWindowReachesWithItsLabels) {
    TaxPlan plan;
    const TaxInputs in = plan.prepare();
    const SpreadsheetTable t = liquidityTable(in);
    ASSERT_EQ(t.header.size(), std::size_t(kLiquidityRowCount));
    EXPECT_EQ(t.header[0], "Monat");
    EXPECT_EQ(t.header[2], "÷ Steuerabzug");
    EXPECT_EQ(t.header.back(), "Reserve");
    ASSERT_EQ(t.rows.size(), std::size_t(kLastMonthIndex + 1));
    for (int k : {0, 7, 480}) {
        const LiquidityMonth m = LiquidityOf(in, k);
        const auto& row = t.rows[std::size_t(k)];
        EXPECT_EQ(row[0], formatDate(m.month, DateForm::MonthYear4));
        const auto figures = liquidityFigures(m);
        for (std::size_t r = 0; r < figures.size(); ++r)
            EXPECT_EQ(row[r + 1], std::to_string(figures[r])) << k << " " << r;
    }
}

TEST(TaxTable, TheYearsOfTheWindowWithTheCarryOverOfTheMoveInYear) {
    TaxPlan plan = movedInTwoYearsLater();
    const TaxInputs in = plan.prepare();
    const SpreadsheetTable t = taxTable(in);
    ASSERT_EQ(t.header.size(), 1u + 2 * kTaxColumns);
    EXPECT_EQ(t.header[0], "Jahr");
    EXPECT_EQ(t.header[9], "Grundförderung");
    const int years = TaxYearCount(in.basis);
    ASSERT_EQ(t.rows.size(), std::size_t(years));

    // The window's pages, scrolled one after the other, show the same figures.
    TaxPlan again = movedInTwoYearsLater();
    const TaxInputs window = again.prepare();
    for (int position = 0; position + kTaxWindowYears <= years; position += kTaxWindowYears / 2) {
        const TaxWindowPage page = taxWindowPage(window, position);
        for (int i = 0; i < kTaxWindowYears; ++i) {
            const auto& row = t.rows[std::size_t(position + i)];
            EXPECT_EQ(row[0], page.rows[std::size_t(i)].year);
            for (std::size_t k = 0; k < kTaxColumns; ++k) {
                EXPECT_EQ(row[1 + k], plain(page.rows[std::size_t(i)].summary[k]));
                EXPECT_EQ(row[1 + kTaxColumns + k], plain(page.rows[std::size_t(i)].detail[k]));
            }
        }
    }
    // The interest carried over into the fifth year.
    EXPECT_EQ(t.rows[5][1 + kTaxColumns + 3], "8000");
}

TEST(FollowUpTable, OneRowPerCreditAndRate) {
    using namespace domora::testing_schedules;
    CreditList credits;
    putCredit(credits, 1, fixedMortgage());
    putCredit(credits, 3, lifeInsurance());
    const auto calc = calculate(credits);
    const std::vector<FollowUpCredit> f = followUpFinancing(calc->set, credits);
    ASSERT_EQ(f.size(), 2u);
    const SpreadsheetTable t = followUpTable(f);
    ASSERT_EQ(t.rows.size(), f[0].rows.size() + f[1].rows.size());
    const auto& first = t.rows[0];
    ASSERT_EQ(first.size(), t.header.size());
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[1], "12/1998"); // the last month of the five fixed years
    EXPECT_EQ(first[2], csvNumber(f[0].residualDebt, 2));
    EXPECT_EQ(first[4], "6,00");
    EXPECT_EQ(t.rows.back()[0], "3");
}

} // namespace

// The spreadsheet tables of the credit course and the credit table hold, for every month the
// window scrolls through, the figures it shows there.

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/views/course_tables.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

// A shown figure as a spreadsheet holds it: no blanks, no thousands dots.
std::string plain(std::string text) {
    std::erase(text, ' ');
    if (text.find('/') == std::string::npos)
        std::erase(text, '.');
    return text;
}

// At every scroll position, each cell of the sheet equals the table's entry for the month of
// its column and the table column that its row maps to.
template <class SheetAt>
void everyCellIsInTheTable(const SpreadsheetTable& table, const ScrollRange& range,
                           const std::map<int, std::size_t>& columnOfRow, int (*columnX)(int),
                           SheetAt sheetAt) {
    ASSERT_EQ(table.rows.size(), std::size_t(range.maximum - range.minimum + 6));
    for (int position = range.minimum; position <= range.maximum; ++position) {
        const Sheet sheet = sheetAt(position);
        for (const SheetCell& cell : sheet.cells) {
            int c = 0;
            while (columnX(c) != cell.x)
                ++c;
            const std::size_t row = std::size_t(position + c - range.minimum);
            ASSERT_LT(row, table.rows.size());
            ASSERT_TRUE(columnOfRow.contains(cell.y)) << cell.y;
            EXPECT_EQ(table.rows[row][columnOfRow.at(cell.y)], plain(cell.text))
                << "position " << position << " column " << c << " y " << cell.y;
        }
    }
}

struct TwoCredits {
    std::unique_ptr<Calculated> calc;
    PropertyRecord property;
    std::vector<std::int32_t> savings = std::vector<std::int32_t>(kYearIndexCount, 2400);

    TwoCredits() {
        CreditList credits;
        putCredit(credits, 2, fixedMortgage());
        putCredit(credits, 5, lifeInsurance(monthOf(7, 1994)));
        calc = calculate(credits);
        property.comparisonRent = 100000;
        property.comparisonRentIncrease = 300;
        savings[0] = -1201;
    }
};

TEST(CourseTable, HoldsEveryFigureOfEveryScrollPosition) {
    const TwoCredits f;
    const CourseInputs in{f.calc->set, f.property, f.savings};
    const SpreadsheetTable table = courseTable(in);
    EXPECT_EQ(table.header,
              (std::vector<std::string>{"Monat", "2. Kredit", "5. Kredit", "Gesamtbelastung",
                                        "Steuerersparnis", "Restschuld", "Kreditkosten",
                                        "Vergleichsmiete", "Summe Vgl. Miete"}));
    const ScrollRange range = courseScrollRange(f.calc->set);
    EXPECT_EQ(table.rows.front()[0], "01/1994");
    // The last page ends one month after the financing, as the window's does.
    EXPECT_EQ(table.rows.back()[0],
              courseMonthText(f.calc->set.FinancingStart(), f.calc->set.FinancingMonths()));
    const std::map<int, std::size_t> columnOfRow = {
        {sheetRowY(0), 0},  {sheetRowY(1), 1},  {sheetRowY(2), 2},
        {sheetRowY(9), 3},  {sheetRowY(10), 4}, {sheetRowY(12), 5},
        {sheetRowY(13), 6}, {sheetRowY(15), 7}, {sheetRowY(16), 8}};
    everyCellIsInTheTable(table, range, columnOfRow, &courseColumnX,
                          [&](int position) { return courseSheet(in, position); });
    // A negative saving and figures of more than three digits, as a spreadsheet reads them.
    EXPECT_EQ(table.rows[0][4], "-100");
    EXPECT_EQ(table.rows[0][5], "100000");
}

TEST(CourseTable, AShortFinancingHasTheSixMonthsOfItsOnlyPage) {
    MortgageCredit m = variableMortgage(400);
    m.loanAmount = 1000;
    m.monthlyRates.fill(0);
    auto calc = calculateOne(m);
    PropertyRecord property;
    const std::vector<std::int32_t> savings(kYearIndexCount, 0);
    const SpreadsheetTable table = courseTable({calc->set, property, savings});
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[2][1], "200");
    EXPECT_EQ(table.rows[5][0], "06/1994");
    EXPECT_EQ(table.rows[5][1], "0");
    EXPECT_EQ(table.rows[5][5], "1000"); // the costs so far carried past the end
}

TEST(CreditTableSheet, HoldsEveryFigureOfEveryScrollPosition) {
    const TwoCredits f;
    const std::map<int, std::size_t> columnOfRow = {{sheetRowY(8) - 2, 0},  {sheetRowY(9) + 8, 1},
                                                    {sheetRowY(10) + 8, 2}, {sheetRowY(11) + 8, 3},
                                                    {sheetRowY(12) + 8, 4}, {sheetRowY(13) + 8, 5}};
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const CreditSchedule& schedule = *f.calc->set.schedule(n);
        const SpreadsheetTable table = creditTable(f.calc->set, n);
        EXPECT_EQ(table.header[2], n == 1 ? "Tilgung" : "LV-Beitrag");
        EXPECT_EQ(
            table.rows.front()[0],
            courseMonthText(f.calc->set.FinancingStart(),
                            schedule.startMonth.months() - f.calc->set.FinancingStart().months()));
        everyCellIsInTheTable(
            table, creditTableScrollRange(f.calc->set, schedule), columnOfRow, &creditTableColumnX,
            [&](int position) { return creditTableSheet(f.calc->set, n, position); });
    }
    EXPECT_EQ(creditTable(f.calc->set, 1).header,
              (std::vector<std::string>{"Monat", "Zahlung", "Tilgung", "Zinsen", "Restschuld",
                                        "Kreditkosten"}));
    const SpreadsheetTable none = creditTable(f.calc->set, 3);
    EXPECT_TRUE(none.header.empty());
    EXPECT_TRUE(none.rows.empty());
}

} // namespace

// The figures of the credit course and of the credit table: scroll ranges, month texts, the
// cells of the six columns, the description of a credit and the scroll notices.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/evaluations/tax_fixtures.h"
#include "core/evaluations/tax_values.h"
#include "core/views/course_view.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

// The cell of column c whose top is at y, or null.
const SheetCell* cellAt(const Sheet& sheet, int x, int y) {
    // Positions must match exactly, and the first match wins. The pointer leads into the sheet's
    // own cells, so the sheet has to outlive it.
    for (const SheetCell& cell : sheet.cells)
        if (cell.x == x && cell.y == y)
            return &cell;
    return nullptr;
}

// A missing cell gives a text that no figure can equal, so the test fails with a readable message
// instead of following a null pointer.
std::string textAt(const Sheet& sheet, int x, int y) {
    const SheetCell* cell = cellAt(sheet, x, y);
    return cell ? cell->text : "<none>";
}

// 1000 DM paid off with 400 DM a month, without interest: three months.
std::unique_ptr<Calculated> threeMonths() {
    // 1000 = 400 + 400 + 200: the third payment is only the rest, which lets the tests see a last
    // month that differs from the others.
    MortgageCredit m = variableMortgage(400);
    m.loanAmount = 1000;
    m.monthlyRates.fill(0);
    return calculateOne(m);
}

TEST(CourseView, AFinancingOfThreeMonthsShowsMonthsZeroToFive) {
    auto calc = threeMonths();
    const ScheduleSet& set = calc->set;
    ASSERT_EQ(set.FinancingMonths(), 3);
    const ScrollRange range = courseScrollRange(set);
    // Position p shows the months p - 1 to p + 4, counted from 0, so the first page is position 1.
    // A financing shorter than a page leaves the maximum at the minimum.
    EXPECT_EQ(range.minimum, 1);
    EXPECT_EQ(range.maximum, 1);
    EXPECT_EQ(range.pageSize, 6);

    PropertyRecord property;
    const std::vector<std::int32_t> savings(kYearIndexCount, 0);
    const Sheet sheet = courseSheet({set, property, savings}, range.minimum);
    const char* months[] = {"01/1994", "02/1994", "03/1994", "04/1994", "05/1994", "06/1994"};
    // The figures are padded on the left to a fixed width, 7 for payments and 9 for sums, and the
    // blanks are part of the comparison.
    const char* payments[] = {"    400", "    400", "    200", "      0", "      0", "      0"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(textAt(sheet, courseColumnX(c), sheetRowY(0)), months[c]);
        EXPECT_EQ(textAt(sheet, courseColumnX(c), sheetRowY(1)), payments[c]) << c;
        // With a single credit the total in row 9 equals the credit's own row.
        EXPECT_EQ(textAt(sheet, courseColumnX(c), sheetRowY(9)), payments[c]) << c;
        // The costs so far are carried after the last month.
        EXPECT_EQ(textAt(sheet, courseColumnX(c), sheetRowY(13)),
                  c < 2 ? wholeDmText(400.0 * (c + 1), 9) : "    1.000");
    }
    // The remaining debt is the one before the month's payment: the first month still shows the
    // full 1000 DM although 400 DM are paid in it.
    EXPECT_EQ(textAt(sheet, courseColumnX(0), sheetRowY(12)), "    1.000");
    EXPECT_EQ(cellAt(sheet, courseColumnX(0), sheetRowY(9))->ink, Ink::Blue);
    EXPECT_EQ(cellAt(sheet, courseColumnX(0), sheetRowY(12))->ink, Ink::Red);
}

TEST(CourseView, LabelsLinesAndButtonsOfTwoCredits) {
    CreditList credits;
    // The places 2 and 5 have a gap. The labels name the places, but the rows follow one another
    // without the gap, so credit 5 stands in row 2.
    putCredit(credits, 2, fixedMortgage());
    putCredit(credits, 5, lifeInsurance(monthOf(7, 1994)));
    auto calc = calculate(credits);
    PropertyRecord property;
    const std::vector<std::int32_t> savings(kYearIndexCount, 0);
    const Sheet sheet = courseSheet({calc->set, property, savings}, 1);
    ASSERT_EQ(sheet.boxes.size(), 2u);
    EXPECT_EQ(sheet.boxes[0].y, sheetRowY(1));
    EXPECT_EQ(sheet.boxes[0].fill, Fill::White);
    EXPECT_EQ(sheet.boxes[1].fill, Fill::LightGrey);
    EXPECT_EQ(sheet.texts[0].text, "2. Kredit");
    EXPECT_EQ(sheet.texts[1].text, "5. Kredit");
    // Two credit labels come first and six fixed ones after them, so index 7 is the last.
    EXPECT_EQ(sheet.texts[7].text, "Summe Vgl. Miete");
    EXPECT_EQ(sheet.lines.size(), 4u);
    EXPECT_EQ(sheet.lines[0].y, sheetRowY(8) + 8);
    // The second credit starts in July: nothing to pay before.
    EXPECT_EQ(textAt(sheet, courseColumnX(5), sheetRowY(2)), "      0");
    EXPECT_EQ(cellAt(sheet, courseColumnX(0), sheetRowY(2))->fill, Fill::LightGrey);

    const std::vector<RowButton> overview = courseOverviewButtons(calc->set);
    // Button 0 belongs to the sum of all credits and sits at the row of the total; the buttons
    // after it stand at the rows of their credits.
    ASSERT_EQ(overview.size(), 3u);
    EXPECT_EQ(overview[0].schedule, 0);
    EXPECT_EQ(overview[0].y, sheetRowY(9));
    EXPECT_EQ(overview[2].schedule, 2);
    EXPECT_EQ(overview[2].y, sheetRowY(2));
    EXPECT_EQ(courseTableButtons(calc->set).back().x, 47);
}

TEST(CourseView, ComparisonRentGrowsOnceAYear) {
    auto calc = calculateOne(fixedMortgage());
    PropertyRecord property;
    property.comparisonRent = 100000;
    // Rent is in hundredths of a DM and the increase in hundredths of a percent: 1000 DM growing
    // by 3 % gives 1030 DM.
    property.comparisonRentIncrease = 300;
    const std::vector<std::int32_t> savings(kYearIndexCount, 0);
    const Sheet sheet = courseSheet({calc->set, property, savings}, 12); // months 11 to 16
    EXPECT_EQ(textAt(sheet, courseColumnX(0), sheetRowY(15)), "    1.000");
    EXPECT_EQ(textAt(sheet, courseColumnX(1), sheetRowY(15)), "    1.030");
    // The sum up to month 12 is twelve rents of 1000 DM and the first raised one: 12000 + 1030 =
    // 13030.
    EXPECT_EQ(textAt(sheet, courseColumnX(1), sheetRowY(16)), "   13.030");
    EXPECT_EQ(cellAt(sheet, courseColumnX(1), sheetRowY(15))->ink, Ink::Blue);
}

TEST(CourseView, TaxSavingIsRedWhenNegativeAndSpreadOverTheFirstYearsMonths) {
    auto calc = calculateOne(fixedMortgage(monthOf(10, 1994)));
    PropertyRecord property;
    std::vector<std::int32_t> savings(kYearIndexCount, 1200);
    // The first year has only three months of financing, so -301 is divided by 3 and shown as
    // -100. From January on, 1200 is divided by twelve months and gives 100.
    savings[0] = -301; // October to December
    const Sheet sheet = courseSheet({calc->set, property, savings}, 1);
    const SheetCell* first = cellAt(sheet, courseColumnX(0), sheetRowY(10));
    EXPECT_EQ(first->text, "   -100");
    EXPECT_EQ(first->ink, Ink::Red);
    // The columns 0 to 2 are October to December; column 3 is the first of the next year and takes
    // its saving from savings[1].
    const SheetCell* january = cellAt(sheet, courseColumnX(3), sheetRowY(10));
    EXPECT_EQ(january->text, "    100");
    EXPECT_EQ(january->ink, Ink::Green);
}

// The savings are taken in ascending years once; the months then agree with the tax rules
// however the user scrolls.
TEST(CourseView, MonthlySavingsAgreeWithTheTaxRules) {
    testing_tax::TaxPlan plan;
    plan.property.moveInDate = monthOf(3, 1995);
    plan.setCredit(testing_tax::interestOnly(200000, 800, monthOf(5, 1994)));
    TaxInputs in = plan.prepare();
    // The whole list is built before any single month is asked for, and the loop below then reads
    // from that list only.
    const std::vector<std::int32_t> yearly = yearlyTaxSavings(in);
    // Steps of 7 share no factor with 12, so the samples pass through every calendar month, not
    // the same few again and again.
    for (int m = 0; m <= kLastMonthIndex; m += 7)
        EXPECT_EQ(monthlyTaxSavingOf(yearly, plan.schedules->FinancingStart(), m),
                  MonthlyTaxSaving(in, m))
            << m;
    // A year beyond the list saves nothing.
    EXPECT_EQ(monthlyTaxSavingOf(yearly, plan.schedules->FinancingStart(), 12 * 42), 0);
}

struct WholeDmCase {
    double value;
    // The least width, not a limit: 12345678 asked for with width 9 comes out ten characters long,
    // uncut.
    int width;
    const char* text;
};
class WholeDm : public ::testing::TestWithParam<WholeDmCase> {};
TEST_P(WholeDm, RoundsHalvesToEvenAndPads) {
    EXPECT_EQ(wholeDmText(GetParam().value, GetParam().width), GetParam().text);
}
// The halves show the rounding to even: 1234.5 goes down to 1.234, while 1235.5 goes up to 1.236.
INSTANTIATE_TEST_SUITE_P(Values, WholeDm,
                         ::testing::Values(WholeDmCase{1234.5, 7, "  1.234"},
                                           WholeDmCase{1235.5, 7, "  1.236"},
                                           WholeDmCase{-12.4, 7, "    -12"},
                                           WholeDmCase{0.4, 7, "      0"},
                                           WholeDmCase{1234567.0, 9, "1.234.567"},
                                           WholeDmCase{12345678.0, 9, "12.345.678"}));

TEST(CreditTable, RangeCaptionAndRowsOfALaterCredit) {
    CreditList credits;
    putCredit(credits, 1, fixedMortgage());
    putCredit(credits, 3, fixedMortgage(monthOf(7, 1994)));
    auto calc = calculate(credits);
    const CreditSchedule& second = *calc->set.schedule(2);
    const ScrollRange range = creditTableScrollRange(calc->set, second);
    // The credit starts six months after the financing, at month 6, which is position 7. At the
    // maximum, 7 + n - 5 for n months, the last column shows month 6 + n, one after the last
    // payment.
    EXPECT_EQ(range.minimum, 7);
    EXPECT_EQ(range.maximum, 7 + second.durationMonths - 5);
    EXPECT_EQ(creditTableCaption(second), "Monatliche Belastung durch den 3. Kredit");

    // The 2 is the running number of the schedule, while the caption above names the credit's
    // place, 3.
    const Sheet sheet = creditTableSheet(calc->set, 2, range.minimum);
    EXPECT_EQ(textAt(sheet, creditTableColumnX(0), sheetRowY(8) - 2), "07/1994");
    EXPECT_EQ(textAt(sheet, creditTableColumnX(0), sheetRowY(9) + 8), "    750");
    // Repayment and interest add up to the payment: 83 + 667 = 750, both rounded from 83.33 and
    // 666.67.
    EXPECT_EQ(textAt(sheet, creditTableColumnX(0), sheetRowY(10) + 8), "     83");
    EXPECT_EQ(textAt(sheet, creditTableColumnX(0), sheetRowY(11) + 8), "    667");
    EXPECT_EQ(textAt(sheet, creditTableColumnX(0), sheetRowY(12) + 8), "  100.000");
    const SheetCell* costs = cellAt(sheet, creditTableColumnX(1), sheetRowY(13) + 8);
    // The second column shows the costs of two payments, 2 × 750 DM.
    EXPECT_EQ(costs->text, "    1.500");
    EXPECT_EQ(costs->ink, Ink::Blue);
    EXPECT_EQ(costs->fill, Fill::LightGrey);
    EXPECT_EQ(sheet.texts[4].text, "Tilgung");
    EXPECT_EQ(sheet.boxes[0].y, sheetRowY(2) - 2);
}

TEST(CreditTable, ALifeInsuranceLoanShowsItsContributions) {
    auto calc = calculateOne(lifeInsurance());
    const CreditSchedule& s = *calc->set.schedule(1);
    const Sheet sheet = creditTableSheet(calc->set, 1, 1);
    EXPECT_EQ(sheet.texts[0].text, "Dieser Kredit ist eine Lebensversicherung.");
    EXPECT_EQ(sheet.texts[4].text, "LV-Beitrag");
    // At position 1 column c shows month c, so column 2 must match repayment[2]. For this kind of
    // loan that row holds the contributions to the insurance, under its own label.
    EXPECT_EQ(textAt(sheet, creditTableColumnX(2), sheetRowY(10) + 8),
              wholeDmText(s.repayment[2].toDouble(), 7));
    EXPECT_EQ(textAt(sheet, creditTableColumnX(2), sheetRowY(10) + 8), "    200");
}

TEST(CreditTable, MonthsBeyondTheLastIndexShowNothingAndTheCarriedCosts) {
    auto calc = calculateOne(fixedMortgage());
    // Column 0 is the month before kLastMonthIndex and column 1 that month itself, so columns 2 to
    // 5 lie beyond the end of the schedule's figures.
    const Sheet sheet = creditTableSheet(calc->set, 1, kLastMonthIndex);
    EXPECT_EQ(textAt(sheet, creditTableColumnX(5), sheetRowY(9) + 8), "      0");
    // Past the end the costs stay at the last stored value, while the payment falls to 0.
    EXPECT_EQ(textAt(sheet, creditTableColumnX(5), sheetRowY(13) + 8),
              wholeDmText(calc->set.schedule(1)->cumulativePayment[kLastMonthIndex].toDouble(), 9));
    // There is only one credit; asking for a second gives an empty sheet, not a failure.
    EXPECT_TRUE(creditTableSheet(calc->set, 2, 1).cells.empty());
}

struct DurationCase {
    int months;
    const char* text;
};
class Duration : public ::testing::TestWithParam<DurationCase> {};
TEST_P(Duration, InWords) {
    EXPECT_EQ(durationText(GetParam().months), GetParam().text);
}
// The words are in the form that follows "von" in the credit's description. A part that is zero is
// left out, and one is written "einem" instead of a digit: 331 = 27 × 12 + 7 names both parts, 120
// only the years.
INSTANTIATE_TEST_SUITE_P(Months, Duration,
                         ::testing::Values(DurationCase{120, "10 Jahren"},
                                           DurationCase{13, "einem Jahr und einem Monat"},
                                           DurationCase{12, "einem Jahr"},
                                           DurationCase{1, "einem Monat"},
                                           DurationCase{7, "7 Monaten"},
                                           DurationCase{331, "27 Jahren und 7 Monaten"},
                                           DurationCase{25, "2 Jahren und einem Monat"}));

struct KindCase {
    int kind;
    const char* sentence;
};
class Description : public ::testing::TestWithParam<KindCase> {};
TEST_P(Description, ByKind) {
    CreditSchedule s;
    // The kind is held in the top byte of the settlement code, so it has to be shifted there.
    s.settlementCode = GetParam().kind << 24;
    // The half is rounded to the even neighbour, so 123456.5 is written as 123.456 and not
    // 123.457.
    s.loanAmount = Real6(123456.5);
    s.durationMonths = 120;
    const auto lines = creditDescription(s);
    EXPECT_EQ(lines[0], GetParam().sentence);
    EXPECT_EQ(lines[1], "Der Kreditbetrag beträgt DM 123.456.");
    EXPECT_EQ(lines[2], "Dieser Kredit hat eine Laufzeit von 10 Jahren.");
}
// Only the kinds 1 to 4 have a sentence here; 0 and 9 give question marks instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Description,
    ::testing::Values(KindCase{1, "Dieser Kredit ist ein Hypothekendarlehen mit Zinsbindung."},
                      KindCase{2, "Dieser Kredit ist ein Hypothekendarlehen mit variablem "
                                  "Zinssatz."},
                      KindCase{3, "Dieser Kredit ist ein Bauspardarlehen."},
                      KindCase{4, "Dieser Kredit ist eine Lebensversicherung."}, KindCase{0, "???"},
                      KindCase{9, "???"}));

// notify answers whether to repaint. After a repaint the next notice is swallowed, be it the end
// of the action or another step, and this clears the state again. Tracking changes neither
// position nor picture; only letting go of the thumb does.
TEST(CourseScroll, RepaintsOnceForEachActionAndNotWhileTracking) {
    CourseScroll scroll({1, 100, 6});
    EXPECT_EQ(scroll.position(), 1);
    EXPECT_TRUE(scroll.notify(ScrollNotice::LineDown, 2));
    EXPECT_EQ(scroll.position(), 2);
    EXPECT_FALSE(scroll.notify(ScrollNotice::EndScroll, 2)); // follows the repaint
    EXPECT_FALSE(scroll.notify(ScrollNotice::ThumbTrack, 40));
    EXPECT_FALSE(scroll.notify(ScrollNotice::ThumbTrack, 50));
    EXPECT_EQ(scroll.position(), 2);
    EXPECT_TRUE(scroll.notify(ScrollNotice::ThumbPosition, 50));
    EXPECT_EQ(scroll.position(), 50);
    EXPECT_FALSE(scroll.notify(ScrollNotice::EndScroll, 50));
    // A held arrow repeats without an end between: every other step is ignored.
    EXPECT_TRUE(scroll.notify(ScrollNotice::LineDown, 51));
    // The ignored step must leave the position at 51 too, so that the figures on the screen and
    // the position agree.
    EXPECT_FALSE(scroll.notify(ScrollNotice::LineDown, 52));
    EXPECT_EQ(scroll.position(), 51);
    // Its end, coming after an ignored step, does not cost the next click.
    EXPECT_FALSE(scroll.notify(ScrollNotice::EndScroll, 51));
    EXPECT_TRUE(scroll.notify(ScrollNotice::LineUp, 50));
    EXPECT_EQ(scroll.position(), 50);
    EXPECT_FALSE(scroll.notify(ScrollNotice::EndScroll, 50));
    // The limit is the range's maximum itself, 100. The page size of 6 is not taken off, as the
    // maximum is already the position of the last page.
    EXPECT_TRUE(scroll.notify(ScrollNotice::PageDown, 500)); // held in the range
    EXPECT_EQ(scroll.position(), 100);
}

} // namespace

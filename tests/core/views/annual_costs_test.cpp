// The annual-costs overview: the value scale, the year ticks, the gauge against the loan and
// the marker that picks the month.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "core/views/annual_costs.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

// Fixed metrics instead of those of a real font, so the pixel positions are the same on every
// machine.
constexpr FontMetrics kFont{7, 16};

// n is 0 for the sum of all credits and from 1 on for a single one. The schedule is dereferenced
// unchecked, so n must name one that exists; annualCostsSchedule gives null otherwise.
AnnualCostsLayout layoutOf(const Calculated& calc, int n) {
    return annualCostsLayout(*annualCostsSchedule(calc.set, n), calc.set.FinancingStart(), 800, 600,
                             kFont);
}

struct ScaleCase {
    double maxY;
    double step;
    const char* unit;
    // A value on the axis in DM, not yet divided by the unit: 3000 under "TDM" is written "3,00".
    double labelled;
    const char* label;
};
class ValueScaleOf : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(ValueScaleOf, StepUnitAndLabel) {
    const ScaleCase& c = GetParam();
    const ValueScale s = valueScaleFor(c.maxY);
    EXPECT_EQ(s.step, c.step);
    EXPECT_EQ(s.unit, c.unit);
    EXPECT_EQ(scaleLabel(c.labelled, s), c.label);
}
// The largest value picks both step and unit. 9999 still gets steps of 1000, while 12000 gets
// steps of 10000, and the decimals shrink as the step grows: "3,00", "10,0", "100". Whole DM
// labels are padded to three characters, hence the blank in " 50".
INSTANTIATE_TEST_SUITE_P(Tables, ValueScaleOf,
                         ::testing::Values(ScaleCase{499, 50, "DM", 50, " 50"},
                                           ScaleCase{999, 100, "DM", 900, "900"},
                                           ScaleCase{9999, 1000, "TDM", 3000, "3,00"},
                                           ScaleCase{12000, 10000, "TDM", 10000, "10,0"},
                                           ScaleCase{120000, 100000, "TDM", 100000, "100"},
                                           ScaleCase{2000000, 1000000, "MDM", 1000000, "1,00"},
                                           ScaleCase{20000000, 5000000, "MDM", 1.5e7, "15,00"}));

// A credit whose largest yearly payment is 12000 DM: steps of 10000 DM labelled "10,0" TDM.
TEST(AnnualCosts, AxisOfTwelveThousandMarks) {
    // 1000 DM a month makes 12000 DM in a full year. The loan of 30000 DM lasts well beyond twelve
    // payments, so such a year does occur.
    MortgageCredit m = variableMortgage(1000);
    m.loanAmount = 30000;
    auto calc = calculateOne(m);
    ASSERT_DOUBLE_EQ(calc->set.sum().maxYearPayment.toDouble(), 12000);
    const AnnualCostsLayout l = layoutOf(*calc, 0);
    const ValueAxis axis = valueAxis(l);
    EXPECT_EQ(axis.unit, "TDM");
    ASSERT_EQ(axis.marks.size(), 2u);
    EXPECT_EQ(axis.marks[0].label, "10,0");
    // yScale is DM per pixel, and y grows downwards, so a value is divided by the scale and taken
    // off the axis line.
    EXPECT_EQ(axis.marks[0].y, l.axisY - int(std::lround(10000 / l.yScale)));
    // The top of the axis is 12000 DM, too close to the last label for one of its own.
    EXPECT_EQ(axis.marks[1].y, l.axisY - (l.curveHeight - 20));
    EXPECT_EQ(axis.top, axis.marks[1].y - 2);
}

TEST(AnnualCosts, SmallValuesInStepsOfFiftyDm) {
    MortgageCredit m = variableMortgage(30);
    m.loanAmount = 300;
    // Without interest 300 DM are paid off in ten months of 30 DM. All of them fall into the first
    // year, whose payment is therefore the whole loan.
    m.monthlyRates.fill(0);
    auto calc = calculateOne(m);
    const AnnualCostsLayout l = layoutOf(*calc, 1);
    ASSERT_LT(l.maxY, 500);
    const ValueAxis axis = valueAxis(l);
    EXPECT_EQ(axis.unit, "DM");
    EXPECT_EQ(axis.marks.front().label, " 50");
    // Marks every 50 DM up to the whole loan of 300 DM, then the top of the axis there.
    EXPECT_EQ(l.maxY, 300);
    ASSERT_EQ(axis.marks.size(), 7u);
    // The last mark is left out of the comparison: the sixth mark, 300 DM, and the top of the axis
    // lie at the same height, so the strict order would fail there.
    for (std::size_t k = 1; k + 1 < axis.marks.size(); ++k)
        EXPECT_LT(axis.marks[k].y, axis.marks[k - 1].y);
    EXPECT_EQ(axis.marks.back().y, l.axisY - (l.curveHeight - 20));
}

TEST(AnnualCosts, EveryYearLabelledUnderTenYearsElseEveryFifth) {
    MortgageCredit shortOne = fixedMortgage(monthOf(1, 1994));
    shortOne.initialRepaymentRate = 1500; // about six years
    auto calc = calculateOne(shortOne);
    const AnnualCostsLayout l = layoutOf(*calc, 0);
    ASSERT_LT(l.years, 10);
    const std::vector<YearTick> ticks = yearTicks(l, calc->set.sum(), calc->set.FinancingStart());
    ASSERT_EQ(int(ticks.size()), l.years);
    for (int k = 0; k < l.years; ++k)
        EXPECT_EQ(ticks[std::size_t(k)].label, std::to_string(1995 + k));
    // The first tick sits one month short of a full year's width from the origin, although it
    // carries the label of the following year, 1995.
    EXPECT_EQ(ticks[0].x, l.x0 + int(std::lround(1 / l.yearsPerPx - 1 / l.monthsPerPx)));

    auto longCalc = calculateOne(fixedMortgage());
    const AnnualCostsLayout ll = layoutOf(*longCalc, 0);
    ASSERT_EQ(ll.years, 28);
    const auto longTicks = yearTicks(ll, longCalc->set.sum(), longCalc->set.FinancingStart());
    for (int k = 1; k <= ll.years; ++k) {
        // Every fifth year is counted from the start of the financing, not by the calendar: the
        // fifth tick is 1999, not 2000. The ticks between have no label and are half as long.
        EXPECT_EQ(longTicks[std::size_t(k - 1)].label.has_value(), k % 5 == 0) << k;
        EXPECT_EQ(longTicks[std::size_t(k - 1)].length, k % 5 == 0 ? 4 : 2);
    }
    EXPECT_EQ(longTicks[4].label, "1999");
}

TEST(AnnualCosts, GaugeGreenUntilTheCostsPassTheLoanThenRed) {
    MortgageCredit m = fixedMortgage();
    // The rate is in hundredths of a percent: 100 is 1 % of 100000 DM. With the monthly payment of
    // 750 DM the first month then costs 1750 DM.
    m.feesRate = 100; // 1000 DM one-time costs in the first month
    auto calc = calculateOne(m);
    const CreditSchedule& s = *calc->set.schedule(1);
    const AnnualCostsLayout l = layoutOf(*calc, 1);

    const Gauge first = gaugeOf(l, s, 0);
    EXPECT_EQ(first.monthText, " 01/1994 ");
    EXPECT_FALSE(first.overLoan);
    EXPECT_FALSE(first.red);
    EXPECT_EQ(first.greenBottom, l.gaugeBottom);
    EXPECT_EQ(first.greenTop, l.gaugeBottom - int(std::lround(1750 / l.gScale)));
    ASSERT_TRUE(first.loanLine);
    EXPECT_EQ(*first.loanLine, l.gaugeBottom - int(std::lround(100000 / l.gScale)));
    ASSERT_TRUE(first.emptyPart);
    // The pairs hold top and bottom, so the empty part must end exactly where the green begins.
    EXPECT_EQ(first.emptyPart->second, first.greenTop);

    int passed = 0;
    // Finds the first month whose costs so far reach the loan. The loop ends because interest and
    // fees push the total payments beyond the loan.
    while (s.cumulativePayment[std::size_t(passed)].toDouble() < 100000)
        ++passed;
    const Gauge later = gaugeOf(l, s, passed);
    EXPECT_TRUE(later.overLoan);
    EXPECT_FALSE(later.loanLine);
    // Once the loan is passed, the green stays at the height of the loan and only the red part
    // above it grows.
    EXPECT_EQ(later.greenTop, l.gaugeBottom - int(std::lround(100000 / l.gScale)));
    ASSERT_TRUE(later.red);
    EXPECT_EQ(later.red->second, later.greenTop);
    EXPECT_LT(later.red->first, later.greenTop);
    // At the end the whole gauge is filled.
    const Gauge last = gaugeOf(l, s, s.durationMonths);
    EXPECT_FALSE(last.emptyPart);
}

TEST(AnnualCosts, MarkerDragStopsAtTheLastMonthAndTheAxis) {
    auto calc = calculateOne(fixedMortgage());
    const CreditSchedule& s = *calc->set.schedule(1);
    const AnnualCostsLayout l = layoutOf(*calc, 1);
    const int markerX = markerXOf(l, 0);
    EXPECT_EQ(markerX, l.x0);
    MarkerDrag drag;
    // The marker is caught within a small area around it: one character beside and one line below
    // hits, three characters beside or two lines below misses.
    EXPECT_FALSE(drag.press(l, markerX, markerX + 3 * l.charW, l.markerY));
    EXPECT_FALSE(drag.press(l, markerX, markerX, l.markerY + 2 * l.lineH));
    EXPECT_TRUE(drag.press(l, markerX, markerX + l.charW, l.markerY + l.lineH));
    const int end = drag.move(l, l.width + 100);
    EXPECT_EQ(end, l.x0 + l.durationPx);
    const int month = selectedMonthOf(l, end);
    EXPECT_LE(month, s.durationMonths);
    // The end of the curve is a whole pixel, so the month read back from it may fall short of the
    // last one by up to one pixel's worth of months.
    EXPECT_GE(month, s.durationMonths - l.monthsPerPx);
    EXPECT_EQ(drag.move(l, l.x0 - 30), l.x0);
    EXPECT_EQ(selectedMonthOf(l, drag.move(l, l.x0 - 30)), 0);
    EXPECT_EQ(drag.move(l, l.x0 + 50), l.x0 + 50);
    drag.release();
    EXPECT_FALSE(drag.dragging());
}

TEST(AnnualCosts, CaptionsAndCurves) {
    CreditList credits;
    // The credit lies in place 4 but is the first schedule. Schedules are asked for by their
    // running number 1, while the caption names the place.
    putCredit(credits, 4, fixedMortgage());
    auto calc = calculate(credits);
    EXPECT_EQ(annualCostsCaption(calc->set, 0), "Übersicht der Jahreskosten aller Kredite");
    EXPECT_EQ(annualCostsCaption(calc->set, 1), "Übersicht der Jahreskosten für Kredit 4");
    EXPECT_EQ(annualCostsSchedule(calc->set, 2), nullptr);

    const AnnualCostsLayout l = layoutOf(*calc, 1);
    const auto curves = yearCurves(l, *calc->set.schedule(1));
    EXPECT_EQ(curves[0].label, "Zinsanteil");
    EXPECT_EQ(curves[1].label, "Tilgungsanteil");
    EXPECT_EQ(curves[2].label, "Kreditkosten");
    for (const YearCurve& c : curves) {
        // n years need n + 1 points, as the curve also has one at the origin.
        ASSERT_EQ(int(c.points.size()), l.years + 1);
        EXPECT_EQ(c.points.front().x, l.x0);
        EXPECT_EQ(c.points.back().x, l.x0 + l.durationPx);
    }
    // For 28 years the words stand at points 15 and 5, so the labels of the two curves do not
    // start at the same year.
    EXPECT_EQ(curves[0].labelAt, l.years / 2 + 1);
    EXPECT_EQ(curves[1].labelAt, l.years / 7 + 1);
    // The payment curve peaks at the top of the axis: 12 × 750 DM a year.
    int top = l.axisY;
    for (const Point& p : curves[2].points)
        top = std::min(top, p.y);
    EXPECT_EQ(top, l.axisY - (l.curveHeight - 20));
}

// The two words beside the gauge keep a line's pitch while they fit, and never overlap.
class GaugeWords : public ::testing::TestWithParam<int> {};
TEST_P(GaugeWords, StandApart) {
    CreditSchedule empty;
    const AnnualCostsLayout l = annualCostsLayout(empty, MonthDate(0), 630, GetParam(), kFont);
    // One word runs down from a line below the header, the other ends at the bottom of the gauge.
    // Each needs kGaugeWordLetters steps, and they must not meet in the middle.
    const int costsBottom = l.headerHeight + l.lineH + kGaugeWordLetters * l.wordStep;
    const int loanTop = l.gaugeBottom - kGaugeWordLetters * l.wordStep;
    // A step of 0 is allowed where the height is too small; any other step must be at least
    // kMinimumWordStep.
    if (l.wordStep > 0) {
        EXPECT_LE(costsBottom, loanTop);
        EXPECT_GE(l.wordStep, kMinimumWordStep);
    }
    EXPECT_LE(l.wordStep, l.lineH);
    if (GetParam() >= 600) {
        EXPECT_EQ(l.wordStep, l.lineH);
    }
    if (GetParam() >= 300) {
        EXPECT_GE(l.wordStep, l.lineH / 2);
    }
}
// 800 and 600 must keep the full line pitch, 470 to 300 at least half of it. For 120 and 30 only
// the general bounds hold.
INSTANTIATE_TEST_SUITE_P(Heights, GaugeWords, ::testing::Values(800, 600, 470, 400, 300, 120, 30));

TEST(AnnualCosts, AnEmptyScheduleDrawsFlatWithoutDividingByZero) {
    CreditSchedule empty;
    // With no months, the scales would have a zero to divide by. The layout must still give a
    // width of 0, no ticks or marks, and a curve of the single point at the origin.
    const AnnualCostsLayout l = annualCostsLayout(empty, MonthDate(0), 300, 200, kFont);
    EXPECT_EQ(l.durationPx, 0);
    EXPECT_TRUE(yearTicks(l, empty, MonthDate(0)).empty());
    EXPECT_EQ(valueAxis(l).marks.size(), 0u);
    EXPECT_EQ(yearCurves(l, empty)[0].points.size(), 1u);
    const Gauge g = gaugeOf(l, empty, 0);
    EXPECT_EQ(g.greenTop, l.gaugeBottom);
}

} // namespace

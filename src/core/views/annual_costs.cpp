/*
 * Computes everything the annual-costs overview paints, without painting. annualCostsFigures()
 * picks the schedule and derives the layout first, since the ticks, value axis, curves, marker and
 * gauge all take their scales and origins from it. Scales are amounts or months per pixel, so
 * positions come from dividing by them, and a scale of 0 stands for nothing to draw. MarkerDrag
 * holds only whether a drag is on; the dragged x goes back into the figures, where it determines
 * the month and the gauge.
 */
#include "core/views/annual_costs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/base/rounding.h"
#include "core/views/course_view.h"

namespace domora {
namespace {

// Pixels of a value at a scale (DM per pixel); nothing at a scale of 0.
int pixelsOf(double value, double scale) {
    // The scale is 0 when the schedule has no amounts or no duration; the test avoids the division
    // by zero.
    return scale > 0 ? toInt32HalfAway(value / scale) : 0;
}

} // namespace

std::string annualCostsCaption(const ScheduleSet& set, int n) {
    std::string caption = "Übersicht der Jahreskosten ";
    // A number without a schedule gets the same caption as 0, "aller Kredite".
    const CreditSchedule* schedule = n > 0 ? set.schedule(n) : nullptr;
    return caption + (schedule ? "für Kredit " + schedule->title : "aller Kredite");
}

const CreditSchedule* annualCostsSchedule(const ScheduleSet& set, int n) {
    return n == 0 ? &set.sum() : set.schedule(n);
}

// With a line height of 16 and a client height of 420, the header takes 20 and the plot 400
// pixels; the axis lies at 20 + 340 - 20 = 340, the curves get 320, and the gauge stands on 380
// with a height of 340. Sizes used as divisors are kept at 1 or more, since a tiny window can make
// the plot height negative.
AnnualCostsLayout annualCostsLayout(const CreditSchedule& schedule, MonthDate financingStart,
                                    int width, int clientHeight, FontMetrics font) {
    AnnualCostsLayout l;
    l.width = width;
    l.clientHeight = clientHeight;
    l.charW = std::max(1, font.charWidth);
    l.lineH = std::max(1, font.lineHeight);
    l.headerHeight = l.lineH / 4 + l.lineH;
    l.plotHeight = clientHeight - l.headerHeight;
    const double H = l.plotHeight;
    l.gaugeLeft = l.charW;
    l.gaugeWidth = 3 * l.charW;
    l.x0 = 12 * l.charW;
    l.axisY = l.headerHeight + toInt32HalfAway(0.85 * H) - 20;
    l.curveHeight = toInt32HalfAway(0.8 * H);
    l.gaugeBottom = l.headerHeight + toInt32HalfAway(0.9 * H);
    l.gaugeHeight = std::max(1, toInt32HalfAway(0.85 * H));
    // A window too small for the plot still gets one pixel of it.
    l.plotWidth = std::max(1, width - l.x0 - 4 * l.charW);
    // Started years count in full: 24 months give 2 years, 25 give 3.
    l.years = (std::max(0, schedule.durationMonths) + 11) / 12;
    l.maxY = std::max({schedule.maxYearInterest.toDouble(), schedule.maxYearPayment.toDouble(),
                       schedule.maxYearRepayment.toDouble()});
    // The largest value ends 20 pixels short of the curve height: 30000 over 320 - 20 pixels is
    // 100 DM per pixel.
    l.yScale = l.maxY > 0 ? l.maxY / std::max(1, l.curveHeight - 20) : 0;
    // The full gauge height stands for the total payment of the schedule.
    l.gScale = std::max(0.0, schedule.totalPayment.toDouble()) / l.gaugeHeight;
    l.yearsPerPx = double(l.years) / l.plotWidth;
    l.monthsPerPx = 12 * l.yearsPerPx;
    // The curves' end in pixels from x0. 30 months fill 3 years on the axis; at 96 pixels that is
    // 0.375 months per pixel and an end at 80.
    l.durationPx = l.monthsPerPx > 0
                       ? static_cast<int>(std::trunc(schedule.durationMonths / l.monthsPerPx))
                       : 0;
    l.firstMonth = schedule.startMonth.months() - financingStart.months();
    l.markerY = l.axisY + l.lineH + l.lineH / 2;
    const int wordRoom = l.gaugeBottom - (l.headerHeight + l.lineH);
    // Two words of 12 letters and one free line make 25 steps: 344 pixels of room give 13, below
    // the line height of 16. Negative room is clamped to 0.
    l.wordStep = std::clamp(wordRoom / (2 * kGaugeWordLetters + 1), 0, l.lineH);
    if (l.wordStep < kMinimumWordStep)
        l.wordStep = 0;
    return l;
}

int markerXOf(const AnnualCostsLayout& layout, int selectedMonth) {
    return layout.x0 + pixelsOf(selectedMonth, layout.monthsPerPx);
}

// Inverse of markerXOf up to rounding: at 0.375 months per pixel, 24 pixels right of x0 is month
// 9. Where a pixel spans more than a month, some months cannot be reached by dragging.
int selectedMonthOf(const AnnualCostsLayout& layout, int markerX) {
    return toInt32HalfAway((markerX - layout.x0) * layout.monthsPerPx);
}

std::vector<YearTick> yearTicks(const AnnualCostsLayout& layout, const CreditSchedule& schedule,
                                MonthDate financingStart) {
    std::vector<YearTick> ticks;
    // Without years both scales are 0 and the positions below would divide by zero.
    if (layout.yearsPerPx <= 0)
        return ticks;
    const int m = schedule.startMonth.month();
    for (int k = 1; k <= layout.years; ++k) {
        // Tick k lies 12 * k - m months after the schedule's start: with start month 3 the first
        // one is at month 9.
        YearTick tick{layout.x0 + toInt32HalfAway(k / layout.yearsPerPx - m / layout.monthsPerPx),
                      k % 5 == 0 ? 4 : 2, std::nullopt};
        if (layout.years < 10 || k % 5 == 0)
            tick.label = std::to_string(financingStart.year() + k);
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

// Picks the step by magnitude so that below 10 million there are at most nine steps. The limits
// are exclusive: exactly 1000 already uses the TDM scale and is labelled "1,00".
ValueScale valueScaleFor(double maxY) {
    if (maxY < 500)
        return {50, "DM", 1, 3, 0};
    if (maxY < 1000)
        return {100, "DM", 1, 3, 0};
    if (maxY < 10000)
        return {1000, "TDM", 1000, 1, 2};
    if (maxY < 100000)
        return {10000, "TDM", 1000, 2, 1};
    if (maxY < 1000000)
        return {100000, "TDM", 1000, 3, 0};
    if (maxY < 10000000)
        return {1000000, "MDM", 1000000, 1, 2};
    return {5000000, "MDM", 1000000, 1, 2};
}

// On the scale for values below 100000, 12345 becomes 12.345 and prints as "12,3".
std::string scaleLabel(double value, const ValueScale& scale) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", scale.width, scale.decimals, value / scale.divisor);
    std::string text = buf;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

ValueAxis valueAxis(const AnnualCostsLayout& layout) {
    const ValueScale scale = valueScaleFor(layout.maxY);
    ValueAxis axis{
        std::string(scale.unit), {}, layout.axisY - pixelsOf(layout.maxY, layout.yScale) - 2};
    // Without values there is only the unit and a short axis; going on would add a top mark
    // labelled 0.
    if (layout.maxY <= 0)
        return axis;
    std::optional<int> lastLabel;
    for (int k = 1; k * scale.step <= layout.maxY; ++k) {
        const double v = k * scale.step;
        ScaleMark mark{layout.axisY - pixelsOf(v, layout.yScale), std::nullopt};
        // Each step gets a mark, but a label only when more than two lines away from the last
        // labelled one, so that labels do not run into each other.
        if (!lastLabel || std::abs(mark.y - *lastLabel) > 2 * layout.lineH) {
            mark.label = scaleLabel(v, scale);
            lastLabel = mark.y;
        }
        axis.marks.push_back(std::move(mark));
    }
    ScaleMark top{layout.axisY - pixelsOf(layout.maxY, layout.yScale), std::nullopt};
    // y grows downwards, so this is the distance up from the last label. When maxY falls on a
    // labelled step the distance is 0 and the label is not repeated.
    if (!lastLabel || *lastLabel - top.y > layout.lineH)
        top.label = scaleLabel(layout.maxY, scale);
    axis.marks.push_back(std::move(top));
    return axis;
}

std::array<YearCurve, 3> yearCurves(const AnnualCostsLayout& layout,
                                    const CreditSchedule& schedule) {
    struct Series {
        const char* label;
        const YearSeries& values;
        double labelAfter; // the label stands at the first year beyond Y / this
    };
    const Series series[3] = {{"Zinsanteil", schedule.yearInterest, 2},
                              {"Tilgungsanteil", schedule.yearRepayment, 7},
                              {"Kreditkosten", schedule.yearPayment, 7}};
    std::array<YearCurve, 3> curves;
    for (int k = 0; k < 3; ++k) {
        YearCurve& curve = curves[std::size_t(k)];
        curve.label = series[k].label;
        curve.labelAt = -1;
        // Keeps the index within the yearly series when the duration exceeds what they hold.
        const int last = std::min(layout.years, kYearIndexCount - 1);
        for (int i = 0; i <= last; ++i) {
            // The last year may be a partial one, so its point is held at the end of the duration:
            // with 30 months on 96 pixels, year 3 would lie at 96 but is drawn at 80.
            const int xi = layout.yearsPerPx > 0
                               ? std::min(toInt32HalfAway(i / layout.yearsPerPx), layout.durationPx)
                               : 0;
            curve.points.push_back(
                {layout.x0 + xi,
                 layout.axisY -
                     pixelsOf(series[k].values[std::size_t(i)].toDouble(), layout.yScale)});
            // For 20 years the interest label stands at year 11 (beyond 10), the other two at year
            // 3 (beyond 2.86).
            if (curve.labelAt < 0 && i > layout.years / series[k].labelAfter)
                curve.labelAt = i;
        }
        // With 0 years no index passes the test; the label then goes to the single point there is.
        if (curve.labelAt < 0)
            curve.labelAt = last;
    }
    return curves;
}

Gauge gaugeOf(const AnnualCostsLayout& layout, const CreditSchedule& schedule, int selectedMonth) {
    // The cumulative series is indexed from the start of the financing, hence the schedule's own
    // first month is added to the offset.
    const double c = carriedValue(schedule.cumulativePayment, layout.firstMonth + selectedMonth);
    const double loan = schedule.loanAmount.toDouble();
    const int gb = layout.gaugeBottom;
    Gauge g{};
    g.monthText =
        " " +
        formatDate(MonthDate(schedule.startMonth.months() + selectedMonth), DateForm::MonthYear4) +
        " ";
    g.barLeft = layout.gaugeLeft + 1;
    g.barRight = layout.gaugeLeft + layout.gaugeWidth - 2;
    const int yL = gb - pixelsOf(loan, layout.gScale);
    int barTop;
    // Costs equal to the loan already count as over it.
    g.overLoan = !(loan > c);
    if (!g.overLoan) {
        g.greenTop = gb - pixelsOf(c, layout.gScale);
        g.greenBottom = gb;
        g.loanLine = yL;
        barTop = g.greenTop;
    } else {
        g.greenTop = yL;
        g.greenBottom = gb;
        // The extra pixel keeps the red part visible when the costs have only just reached the
        // loan.
        const int redTop = layout.gScale > 0 ? gb - toInt32HalfAway(c / layout.gScale + 1) : yL;
        g.red = std::pair{redTop, yL};
        barTop = redTop;
    }
    const int gaugeTop = gb - layout.gaugeHeight;
    // Once the bar fills the gauge, nothing is left to paint light grey.
    if (barTop > gaugeTop)
        g.emptyPart = std::pair{gaugeTop - 1, barTop};
    return g;
}

AnnualCostsFigures annualCostsFigures(const ScheduleSet& set, int n, int width, int clientHeight,
                                      FontMetrics font, int selectedMonth,
                                      std::optional<int> draggedX) {
    // Takes the place of a schedule that does not exist, so the steps below need no null checks;
    // static, because a reference to it is used.
    static const CreditSchedule kNone{};
    const CreditSchedule* found = annualCostsSchedule(set, n);
    const CreditSchedule& schedule = found ? *found : kNone;
    AnnualCostsFigures f;
    f.caption = annualCostsCaption(set, n);
    f.layout = annualCostsLayout(schedule, set.FinancingStart(), width, clientHeight, font);
    f.ticks = yearTicks(f.layout, schedule, set.FinancingStart());
    f.axis = valueAxis(f.layout);
    f.curves = yearCurves(f.layout, schedule);
    // Only a dragged marker is converted back into a month. Otherwise the given month is kept as
    // it is, so that rounding to pixels cannot shift it.
    f.markerX = draggedX ? *draggedX : markerXOf(f.layout, selectedMonth);
    // The gauge shows the month the marker now stands at.
    f.selectedMonth = draggedX ? selectedMonthOf(f.layout, f.markerX) : selectedMonth;
    f.gauge = gaugeOf(f.layout, schedule, f.selectedMonth);
    return f;
}

// Accepts a press within one and a half lines vertically and two character widths horizontally of
// the marker. A miss also ends a drag still marked as running.
bool MarkerDrag::press(const AnnualCostsLayout& layout, int markerX, int x, int y) {
    dragging_ = std::abs(y - layout.markerY) <= layout.lineH + layout.lineH / 2 &&
                std::abs(x - markerX) <= 2 * layout.charW;
    return dragging_;
}

// Only computes the position and stores nothing; the caller passes the result on as draggedX. With
// a duration of 0 pixels it is x0 for any x.
int MarkerDrag::move(const AnnualCostsLayout& layout, int x) const {
    if (x > layout.x0 + layout.durationPx)
        return layout.x0 + layout.durationPx;
    if (x < layout.x0)
        return layout.x0;
    return x;
}

} // namespace domora

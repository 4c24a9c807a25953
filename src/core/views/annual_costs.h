#pragma once
// The annual-costs overview ("Übersicht der Jahreskosten") of one schedule: the layout from the
// client size and the font, the year ticks, the value scale, the three yearly curves, the gauge
// of the costs paid up to a month against the loan, and the marker that picks the month.
// Coordinates are the window's pixels.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/credit/schedule_set.h"

namespace domora {

// "Übersicht der Jahreskosten für Kredit 2" or "... aller Kredite" (n = 0).
std::string annualCostsCaption(const ScheduleSet& set, int n);

// The schedule the overview of n shows: the sum for 0, else credit schedule n; null when
// there is none.
const CreditSchedule* annualCostsSchedule(const ScheduleSet& set, int n);

struct FontMetrics {
    int charWidth;  // average character width
    int lineHeight; // character height and external leading
};

struct AnnualCostsLayout {
    int width = 0, clientHeight = 0;
    int charW = 0, lineH = 0;
    int headerHeight = 0; // hh
    int plotHeight = 0;   // H
    int gaugeLeft = 0, gaugeWidth = 0, gaugeBottom = 0, gaugeHeight = 0;
    int x0 = 0;          // axis origin
    int axisY = 0;       // the x axis
    int curveHeight = 0; // ph
    int plotWidth = 0;   // pw
    int years = 0;       // Y
    double maxY = 0;     // largest yearly value of the three series
    double yScale = 0;   // DM per pixel of the curves
    double gScale = 0;   // DM per pixel of the gauge
    double yearsPerPx = 0;
    double monthsPerPx = 0;
    int durationPx = 0;
    int firstMonth = 0; // s: the schedule's first month index
    int markerY = 0;
    // The letter pitch of the gauge's two words written downwards ("Kreditkosten" from the
    // top, "Kreditbetrag" up to the gauge's bottom): a line while both fit with a line
    // between them, else less, so that they never overlap (smaller letters in a low window);
    // 0 where no legible letters fit (the words are left out).
    int wordStep = 0;
};

// The letters of each of the gauge's two words.
inline constexpr int kGaugeWordLetters = 12;
inline constexpr int kMinimumWordStep = 6;

AnnualCostsLayout annualCostsLayout(const CreditSchedule& schedule, MonthDate financingStart,
                                    int width, int clientHeight, FontMetrics font);

// x of a month offset from the schedule's first month, and back.
int markerXOf(const AnnualCostsLayout& layout, int selectedMonth);
int selectedMonthOf(const AnnualCostsLayout& layout, int markerX);

struct YearTick {
    int x;
    int length;                       // 4 every fifth year, else 2
    std::optional<std::string> label; // the calendar year, centred on x
};
std::vector<YearTick> yearTicks(const AnnualCostsLayout& layout, const CreditSchedule& schedule,
                                MonthDate financingStart);

struct ValueScale {
    double step;
    std::string_view unit;
    double divisor;
    int width, decimals;
};
ValueScale valueScaleFor(double maxY);
// value / divisor with its decimals and "," (width as a minimum, blanks in front).
std::string scaleLabel(double value, const ValueScale& scale);

struct ScaleMark {
    int y;
    std::optional<std::string> label; // right-aligned at x0 - charW, its top at y - lineH / 2
};
struct ValueAxis {
    std::string unit;             // centred on x0 at axisY - ph
    std::vector<ScaleMark> marks; // the steps, then maxY at the top of the axis
    int top;                      // the y axis runs from axisY + 5 up to here
};
ValueAxis valueAxis(const AnnualCostsLayout& layout);

struct Point {
    int x, y;
};
struct YearCurve {
    std::string label;         // "Zinsanteil", "Tilgungsanteil", "Kreditkosten"
    std::vector<Point> points; // years 0..Y
    int labelAt;               // index of the point one line above which the label stands
};
// Interest, repayment, payment.
std::array<YearCurve, 3> yearCurves(const AnnualCostsLayout& layout,
                                    const CreditSchedule& schedule);

// The gauge at the selected month, from its bottom up: green, then red above the loan.
struct Gauge {
    std::string monthText; // " 01/1994 "
    int barLeft, barRight;
    int greenTop, greenBottom;
    std::optional<std::pair<int, int>> red;       // top, bottom
    std::optional<std::pair<int, int>> emptyPart; // top, bottom: light grey above the bar
    std::optional<int> loanLine;                  // y of the loan line while costs are below
    bool overLoan;                                // the costs paid reached the loan
};
Gauge gaugeOf(const AnnualCostsLayout& layout, const CreditSchedule& schedule, int selectedMonth);

// Everything the overview paints at a client size. The marker stands at the selected month,
// or where it is being dragged to; the selected month (and with it the gauge) follows it.
struct AnnualCostsFigures {
    std::string caption;
    AnnualCostsLayout layout;
    std::vector<YearTick> ticks;
    ValueAxis axis;
    std::array<YearCurve, 3> curves;
    int markerX = 0;
    int selectedMonth = 0;
    Gauge gauge;
};
AnnualCostsFigures annualCostsFigures(const ScheduleSet& set, int n, int width, int clientHeight,
                                      FontMetrics font, int selectedMonth,
                                      std::optional<int> draggedX);

// Dragging the arrow under the time axis.
class MarkerDrag {
public:
    bool dragging() const { return dragging_; }
    // Starts dragging when the press is near the marker.
    bool press(const AnnualCostsLayout& layout, int markerX, int x, int y);
    // The marker's new x for a move to x while dragging: held between x0 and the end of the
    // curves; it follows the mouse.
    int move(const AnnualCostsLayout& layout, int x) const;
    void release() { dragging_ = false; }

private:
    bool dragging_ = false;
};

} // namespace domora

#pragma once
// The credit course ("Kreditverlauf") and the monthly table of one credit: six months at a
// time from the schedule set, their scroll bars, the texts that describe a credit, and every
// figure the two windows paint.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/credit/schedule_set.h"
#include "core/evaluations/tax_basis.h"
#include "core/plan/property_record.h"
#include "core/views/sheet.h"

namespace domora {

inline constexpr std::string_view kCourseCaption = "Kreditverlauf";

// Column c's left edge in the course and in the credit table.
constexpr int courseColumnX(int c) {
    return 164 + kColumnStep * c;
}
constexpr int creditTableColumnX(int c) {
    return 158 + kColumnStep * c;
}

// A horizontal scroll bar: its positions run from minimum to maximum; the first column
// shows month index position - 1.
struct ScrollRange {
    int minimum = 1;
    int maximum = 1;
    int pageSize = kSheetColumns;
};

// 1 to FinancingMonths - 4 (1 to 1 below six months).
ScrollRange courseScrollRange(const ScheduleSet& set);
// From s + 1 to s + 1 + max(1, durationMonths - 5), s the schedule's first month index.
ScrollRange creditTableScrollRange(const ScheduleSet& set, const CreditSchedule& schedule);

// What the scroll bar tells the view. Thumb tracking moves only the thumb; the end of a
// scroll action follows every action, as the scroll bar control sends it.
enum class ScrollNotice {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
    ThumbTrack,
    ThumbPosition,
    EndScroll
};

// The scroll position of a view. Every notice but thumb tracking and the end of an action
// takes the bar's position and repaints; the notice that follows such a repaint is ignored
// (normally the end of the action that was just painted). The end of an action never
// repaints: it brings no new position, and taking it would only make the view ignore the
// user's next action.
class CourseScroll {
public:
    explicit CourseScroll(ScrollRange range) : range_(range), position_(range.minimum) {}

    const ScrollRange& range() const { return range_; }
    int position() const { return position_; }
    // barPosition is where the bar stands after the notice. True when the view repaints;
    // false leaves the position as it was.
    bool notify(ScrollNotice notice, int barPosition);

private:
    ScrollRange range_;
    int position_;
    bool ignoreNext_ = false;
};

// The tax saving of each year of the financing (year index 0 is the financing start's year),
// evaluated once in ascending years as the tax window does, so that a year's saving does not
// depend on the order in which months are looked at.
std::vector<std::int32_t> yearlyTaxSavings(const TaxInputs& in);
// The saving of month index m spread over the months of its year, as MonthlyTaxSaving
// spreads it (a year beyond the list saves nothing).
std::int32_t monthlyTaxSavingOf(const std::vector<std::int32_t>& yearly, MonthDate financingStart,
                                int m);

// What the course shows: the schedules, the property's comparison rent and the savings.
struct CourseInputs {
    const ScheduleSet& schedules;
    const PropertyRecord& property;
    const std::vector<std::int32_t>& yearlyTaxSavings;
};

// "01/1994": the month of month index m.
std::string courseMonthText(MonthDate financingStart, int m);
// Whole DM (nearest, halves to even), "." between thousands, blanks in front up to width.
std::string wholeDmText(double value, int width);
// The whole DM that wholeDmText shows (held to 32 bits).
std::int32_t wholeDm(double value);

// A series' value at month index m; beyond the last index 0, or for the cumulative payment
// the last value carried.
double monthValue(const MonthSeries& series, int m);
double carriedValue(const MonthSeries& series, int m);

// Where the buttons beside the rows are (10 x 10): the overview of all credits beside
// "Gesamtbelastung" and, per credit row, the overview and the credit table.
struct RowButton {
    int x, y;
    int schedule; // 0 for all credits, else the credit schedule 1..count
};
std::vector<RowButton> courseOverviewButtons(const ScheduleSet& set);
std::vector<RowButton> courseTableButtons(const ScheduleSet& set);

// The course at a scroll position: the labels, the lines and the six columns of values.
Sheet courseSheet(const CourseInputs& in, int position);

// "Monatliche Belastung durch den 1. Kredit".
std::string creditTableCaption(const CreditSchedule& schedule);
// "einem Jahr und einem Monat", "10 Jahren", "5 Monaten".
std::string durationText(int months);
// The three sentences of the description box.
std::array<std::string, 3> creditDescription(const CreditSchedule& schedule);
// The credit table of schedule n (1..count) at a scroll position.
Sheet creditTableSheet(const ScheduleSet& set, int n, int position);

} // namespace domora

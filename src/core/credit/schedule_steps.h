#pragma once
// Pieces shared by the schedule computations of all credit kinds: the calendar of the month
// indexes, the month totals and the completion of a schedule.

#include <array>
#include <cstdint>

#include "core/credit/credit_schedule.h"

namespace domora {

// Calendar month and year index of every month index, from the financing start.
class ScheduleCalendar {
public:
    explicit ScheduleCalendar(MonthDate financingStart);

    MonthDate financingStart() const { return start_; }
    // First month index of a schedule, or kLastMonthIndex + 1 when it starts beyond the forty
    // years that the series cover.
    int firstMonthIndex(const CreditSchedule& schedule) const;

    // A month settles a period of p months when its calendar month number is divisible by p.
    // Periods of 0 or 1 settle every month (a period is never 0 in a sound record).
    bool isSettlementMonth(int q, int period) const {
        return period <= 1 || monthNumber_[q] % period == 0;
    }
    int yearIndex(int q) const { return yearIndex_[q]; }

private:
    MonthDate start_;
    // 1..12; 0 for a month before the start of the count (a date not given)
    std::array<std::uint8_t, kMonthIndexCount> monthNumber_{};
    std::array<std::uint8_t, kMonthIndexCount> yearIndex_{};
};

// Adds month q to the totals and maxima of the schedule.
void addMonthTotals(CreditSchedule& schedule, int q);

// Completes a schedule whose months s..e-1 are computed: duration, averages, one-time costs,
// the cumulative payment after the end and the yearly series.
void completeSchedule(CreditSchedule& schedule, int s, int e, const ScheduleCalendar& calendar);

// total / months, or 0 for a schedule without months.
Real6 averageOver(Real6 total, std::int32_t months);

// Each month after the end carries the cumulative payment of the month before.
void carryCumulativePayment(CreditSchedule& schedule, int from);

// The largest value of the series, at least 0.
Real6 largestOf(const YearSeries& series);

} // namespace domora

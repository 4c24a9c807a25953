#include "core/credit/schedule_steps.h"

#include <algorithm>

namespace domora {

namespace {

// A date that is not given counts as month 0 of the year 1900.
int calendarMonthOf(std::int64_t months) {
    return months < 0 ? 0 : int(months % 12) + 1;
}
int calendarYearOf(std::int64_t months) {
    return months < 0 ? 1900 : int(months / 12) + 1900;
}

// The periods that month number m (0..12) settles, as the calendar's table holds them.
constexpr std::array<std::uint16_t, 13> kSettledPeriods = [] {
    std::array<std::uint16_t, 13> settled{};
    settled[0] = 0x1FFF;
    for (int month = 1; month <= 12; ++month)
        for (int period = 1; period <= 12; ++period)
            if (month % period == 0)
                settled[month] = static_cast<std::uint16_t>(settled[month] | 1u << period);
    return settled;
}();

} // namespace

ScheduleCalendar::ScheduleCalendar(MonthDate financingStart) : start_(financingStart) {
    const std::int64_t start = financingStart.raw;
    const int startYear = calendarYearOf(start);
    for (int q = 0; q < kMonthIndexCount; ++q) {
        settles_[q] = kSettledPeriods[std::size_t(calendarMonthOf(start + q))];
        const int y = calendarYearOf(start + q) - startYear;
        yearIndex_[q] = static_cast<std::uint8_t>(std::clamp(y, 0, kYearIndexCount - 1));
    }
}

int ScheduleCalendar::firstMonthIndex(const CreditSchedule& schedule) const {
    const std::int64_t s = std::int64_t(schedule.startMonth.raw) - start_.raw;
    return int(std::clamp<std::int64_t>(s, 0, kLastMonthIndex + 1));
}

Real6 averageOver(Real6 total, std::int32_t months) {
    return months > 0 ? total / Real6(months) : Real6();
}

void carryCumulativePayment(CreditSchedule& c, int from) {
    for (int q = from; q <= kLastMonthIndex; ++q)
        c.cumulativePayment[q] = q > 0 ? c.cumulativePayment[q - 1] : Real6();
}

Real6 largestOf(const YearSeries& series) {
    Real6 largest;
    for (const Real6& v : series)
        largest = std::max(largest, v);
    return largest;
}

void addYears(CreditSchedule& c, int from, int to, const ScheduleCalendar& calendar,
              bool withRepayment) {
    // The sums of a year stay in locals until its last month.
    int y = calendar.yearIndex(from);
    Real6 payment = c.yearPayment[y];
    Real6 interest = c.yearInterest[y];
    Real6 repayment = c.yearRepayment[y];
    for (int q = from; q <= to; ++q) {
        if (calendar.yearIndex(q) != y) {
            c.yearPayment[y] = payment;
            c.yearInterest[y] = interest;
            c.yearRepayment[y] = repayment;
            y = calendar.yearIndex(q);
            payment = c.yearPayment[y];
            interest = c.yearInterest[y];
            repayment = c.yearRepayment[y];
        }
        addTo(payment, c.payment[q]);
        addTo(interest, c.interest[q]);
        if (withRepayment)
            addTo(repayment, c.repayment[q]);
    }
    c.yearPayment[y] = payment;
    c.yearInterest[y] = interest;
    c.yearRepayment[y] = repayment;
}

void completeSchedule(CreditSchedule& c, int s, int e, const ScheduleCalendar& calendar) {
    c.durationMonths = std::min(e - s, kMaxDurationMonths);
    c.avgPayment = averageOver(c.totalPayment, c.durationMonths);
    c.avgInterest = averageOver(c.totalInterest, c.durationMonths);
    c.avgRepayment = averageOver(c.totalRepayment, c.durationMonths);

    if (!c.oneTimeCosts.isZero()) {
        c.payment[s] += c.oneTimeCosts;
        for (int q = s; q <= std::min(e, kLastMonthIndex); ++q)
            c.cumulativePayment[q] += c.oneTimeCosts;
        c.totalPayment += c.oneTimeCosts;
    }
    carryCumulativePayment(c, e);

    addYears(c, s, std::min(s + c.durationMonths, kLastMonthIndex), calendar, true);
    c.maxYearPayment = largestOf(c.yearPayment);
    c.maxYearInterest = largestOf(c.yearInterest);
    c.maxYearRepayment = largestOf(c.yearRepayment);
}

} // namespace domora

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
    std::int64_t m = financingStart.raw;
    int month = calendarMonthOf(m);
    int year = calendarYearOf(m);
    const int startYear = year;
    yearStart_.fill(kMonthIndexCount);
    yearStart_[0] = 0;
    int y = 0;
    for (int q = 0; q < kMonthIndexCount; ++q) {
        settles_[q] = kSettledPeriods[std::size_t(month)];
        // The calendar year never falls as q rises; years beyond the last index count in it.
        for (const int yq = std::min(year - startYear, kYearIndexCount - 1); y < yq;)
            yearStart_[std::size_t(++y)] = static_cast<std::int16_t>(q);
        // The next month, counted on rather than divided out.
        if (++m <= 0) {
            month = calendarMonthOf(m);
        } else if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

int ScheduleCalendar::firstMonthIndex(const CreditSchedule& schedule) const {
    const std::int64_t s = std::int64_t(schedule.startMonth.raw) - start_.raw;
    return int(std::clamp<std::int64_t>(s, 0, kLastMonthIndex + 1));
}

namespace {

void clear(MonthSeries& series, int from, int to) {
    if (from < to)
        std::fill(series.begin() + from, series.begin() + to, Real6());
}

} // namespace

void clearMonthsBefore(CreditSchedule& c, int s) {
    for (MonthSeries* series :
         {&c.payment, &c.repayment, &c.interest, &c.cumulativePayment, &c.residualDebt})
        clear(*series, 0, std::min(s, kMonthIndexCount));
}

void clearMonthsAfter(CreditSchedule& c, int e) {
    for (MonthSeries* series : {&c.payment, &c.repayment, &c.interest})
        clear(*series, e, kMonthIndexCount);
    clear(c.residualDebt, e + 1, kMonthIndexCount);
}

void clearAllSeries(CreditSchedule& c) {
    clearMonthsBefore(c, kMonthIndexCount);
    for (YearSeries* series : {&c.yearPayment, &c.yearRepayment, &c.yearInterest})
        series->fill(Real6());
}

Real6 averageOver(Real6 total, std::int32_t months) {
    return months > 0 ? total / Real6(months) : Real6();
}

void carryCumulativePayment(CreditSchedule& c, int from) {
    for (int q = from; q <= kLastMonthIndex; ++q)
        c.cumulativePayment[q] = q > 0 ? c.cumulativePayment[q - 1] : Real6();
}

void storeMaxima(CreditSchedule& c, int from, int to, bool withRepayment) {
    if (to <= from)
        return;
    const auto months = [&](const MonthSeries& series) {
        return std::span(series).subspan(std::size_t(from), std::size_t(to - from));
    };
    c.maxPayment = Real6::largestOf(months(c.payment), c.maxPayment);
    c.maxInterest = Real6::largestOf(months(c.interest), c.maxInterest);
    if (withRepayment)
        c.maxRepayment = Real6::largestOf(months(c.repayment), c.maxRepayment);
    c.maxRepaymentPlusInterest =
        Real6::largestSumOf(months(c.repayment), months(c.interest), c.maxRepaymentPlusInterest);
    c.maxResidualDebt = Real6::largestOf(months(c.residualDebt), c.maxResidualDebt);
}

void sumUpYears(YearSeries& years, const MonthSeries& months, const ScheduleCalendar& calendar) {
    years.fill(Real6());
    constexpr int kMonthsOfYear = 12;
    for (int y = 0; y < kYearIndexCount;) {
        // Whole years side by side, as far as they run on.
        int z = y;
        while (z < kYearIndexCount &&
               calendar.yearStart(z + 1) - calendar.yearStart(z) == kMonthsOfYear)
            ++z;
        if (z > y) {
            Real6::addRuns(std::span(years).subspan(std::size_t(y), std::size_t(z - y)),
                           std::span(months).subspan(std::size_t(calendar.yearStart(y)),
                                                     std::size_t((z - y) * kMonthsOfYear)),
                           kMonthsOfYear);
            y = z;
            continue;
        }
        for (int q = calendar.yearStart(y); q < calendar.yearStart(y + 1); ++q)
            years[std::size_t(y)] += months[std::size_t(q)];
        ++y;
    }
}

void addScheduleYears(CreditSchedule& c, const ScheduleCalendar& calendar, bool withRepayment) {
    sumUpYears(c.yearPayment, c.payment, calendar);
    sumUpYears(c.yearInterest, c.interest, calendar);
    if (withRepayment)
        sumUpYears(c.yearRepayment, c.repayment, calendar);
    else
        c.yearRepayment.fill(Real6());
    storeYearMaxima(c);
}

void storeYearMaxima(CreditSchedule& c) {
    c.maxYearPayment = largestOf(c.yearPayment);
    c.maxYearInterest = largestOf(c.yearInterest);
    c.maxYearRepayment = largestOf(c.yearRepayment);
}

void completeSchedule(CreditSchedule& c, int s, int e, const ScheduleCalendar& calendar) {
    clearMonthsAfter(c, e);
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

    addScheduleYears(c, calendar, true);
}

} // namespace domora

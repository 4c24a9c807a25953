#pragma once
// Pieces shared by the schedule computations of all credit kinds: the calendar of the month
// indexes, the month totals and the completion of a schedule.

#include <algorithm>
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
        if (period <= 1)
            return true;
        // A month number 1..12 is divisible by no period above 12; 0 by every period.
        const int bit = period <= 12 ? period : 0;
        return (settles_[q] >> bit & 1) != 0;
    }
    // First month index of year index y (0..kYearIndexCount); kMonthIndexCount for a year
    // that no month reaches.
    int yearStart(int y) const { return yearStart_[y]; }

private:
    MonthDate start_;
    // Bit p (1..12) set when the calendar month number is divisible by p, as a table: the
    // schedules ask every month, and a division would cost more than the month's arithmetic.
    // All bits set for month number 0, a month before the start of the count (a date not
    // given).
    std::array<std::uint16_t, kMonthIndexCount> settles_{};
    std::array<std::int16_t, kYearIndexCount + 1> yearStart_{};
};

// Adding 0 to a Real6, or a Real6 to 0, gives the other exactly, and multiplying by 1 gives
// the value itself; schedules are full of zero months and one-month settlements, so these
// helpers leave out such operations. Every result stays bit for bit the same.

// a + b.
inline Real6 sumOf(Real6 a, Real6 b) {
    return b.isZero() ? a : a.isZero() ? b : a + b;
}
// sum += x.
inline void addTo(Real6& sum, Real6 x) {
    if (!x.isZero())
        sum += x;
}
// sum -= x.
inline void takeFrom(Real6& sum, Real6 x) {
    if (!x.isZero())
        sum -= x;
}
// x * months.
inline Real6 timesMonths(Real6 x, int months) {
    return months == 1 ? x : x.timesCount(static_cast<std::uint32_t>(months));
}

// The payment of a month, at most what is owed, debt + interest. Only the last months owe
// less, so this is a branch that the processor foresees; a selection would make every month
// wait for the sum owed, and the months of a loan are one long chain of such waits. The empty
// asm keeps the compiler from turning the branch into a selection.
// The sum owed is rounded only where it can be below the payment: where the double sum
// reaches the payment the exact sum lies within half a double ulp of it or above, and its
// rounding cannot fall below a value on the grid.
inline Real6 atMostOwed(Real6 payment, Real6 debt, Real6 interest) {
    if (debt.toDouble() + interest.toDouble() < payment.toDouble()) [[unlikely]] {
        asm volatile("");
        const Real6 owed = debt + interest;
        return owed < payment ? owed : payment;
    }
    return payment;
}

// The running totals of a schedule's months, apart from the schedule so that they stay in
// registers while the loops write the month series; store() puts them back. The maxima are
// taken from the series afterwards (storeMaxima), several months at a time.
struct MonthTotals {
    explicit MonthTotals(const CreditSchedule& c)
        : payment(c.totalPayment), interest(c.totalInterest), repayment(c.totalRepayment) {}

    // Adds a month to the totals; payment is then its cumulative payment.
    void add(Real6 monthPayment, Real6 monthInterest, Real6 monthRepayment) {
        addTo(payment, monthPayment);
        addTo(interest, monthInterest);
        addTo(repayment, monthRepayment);
    }
    // The same for a month of a loan being paid off, where the three are hardly ever 0: a
    // test for 0 would cost more than it saves.
    void addPaidOffMonth(Real6 monthPayment, Real6 monthInterest, Real6 monthRepayment) {
        payment += monthPayment;
        interest += monthInterest;
        repayment += monthRepayment;
    }
    void store(CreditSchedule& c) const {
        c.totalPayment = payment;
        c.totalInterest = interest;
        c.totalRepayment = repayment;
    }

    Real6 payment;
    Real6 interest;
    Real6 repayment;
};

// The maxima of months from..to-1 (the payments, interest, repayments if asked, repayment
// plus interest, residual debt), each at least as large as the schedule holds it already.
void storeMaxima(CreditSchedule& schedule, int from, int to, bool withRepayment);

// A schedule's computation writes every month and every year of its series: these set the
// months outside its own. Months 0..s-1 of all five series:
void clearMonthsBefore(CreditSchedule& schedule, int s);
// From month e on, the payments, repayments and interest, and the residual debt after e:
void clearMonthsAfter(CreditSchedule& schedule, int e);
// Every month and every year, for a schedule that is not computed:
void clearAllSeries(CreditSchedule& schedule);

// Each year of the yearly series: its months of the series added in turn.
void sumUpYears(YearSeries& years, const MonthSeries& months, const ScheduleCalendar& calendar);
// The yearly series of a schedule from all its months, the repayments if asked (else they
// hold 0), and their maxima. Months outside the schedule hold 0 and add nothing.
void addScheduleYears(CreditSchedule& schedule, const ScheduleCalendar& calendar,
                      bool withRepayment);
// The largest entry of each yearly series, at least 0.
void storeYearMaxima(CreditSchedule& schedule);

// Completes a schedule whose months s..e-1 are computed: duration, averages, one-time costs,
// the cumulative payment after the end and the yearly series.
void completeSchedule(CreditSchedule& schedule, int s, int e, const ScheduleCalendar& calendar);

// total / months, or 0 for a schedule without months.
Real6 averageOver(Real6 total, std::int32_t months);

// Each month after the end carries the cumulative payment of the month before.
void carryCumulativePayment(CreditSchedule& schedule, int from);

// The largest value of the series, at least 0.
inline Real6 largestOf(const YearSeries& series) {
    return Real6::largestOf(series, Real6());
}

} // namespace domora

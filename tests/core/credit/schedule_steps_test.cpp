#include <gtest/gtest.h>

#include "core/credit/schedule_steps.h"

using namespace domora;

namespace {

// The calendar answers from a table; it must agree with the division it replaces for every
// period a settlement code can hold, also before the start of the count (a date not given).
TEST(ScheduleCalendar, SettlementMonthsAreTheMonthNumbersDivisibleByThePeriod) {
    for (const std::int32_t start : {-3, 0, 5, 94 * 12 + 3}) {
        SCOPED_TRACE(start);
        const ScheduleCalendar calendar{MonthDate(start)};
        for (int q = 0; q < kMonthIndexCount; ++q) {
            const std::int64_t months = std::int64_t(start) + q;
            const int monthNumber = months < 0 ? 0 : int(months % 12) + 1;
            for (int period = 0; period <= 255; ++period)
                ASSERT_EQ(calendar.isSettlementMonth(q, period),
                          period <= 1 || monthNumber % period == 0)
                    << "month index " << q << ", period " << period;
        }
    }
}

} // namespace

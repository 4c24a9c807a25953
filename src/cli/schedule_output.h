#pragma once
// The schedule set as the command line shows it: JSON with every field of every schedule, or
// one schedule as a month table (CSV).

#include <ostream>

#include "cli/json_writer.h"
#include "core/credit/schedule_set.h"

namespace domora::cli {

// Every field by its name; Real6 values as numbers that read back as the same value, dates as
// MonthDate integers, all 481 months and 42 years of each series.
void writeScheduleJson(JsonWriter& writer, const CreditSchedule& schedule);
// {"financingStart", "financingMonths", "totalLoanAmount", "sum", "credits": [...]}
void writeScheduleSetJson(JsonWriter& writer, const ScheduleSet& set);

// A header line, then one line per month of the schedule (its first month through the month
// after its last): month (MM/YYYY), payment, repayment, interest, cumulative payment and
// residual debt, amounts with two decimals.
void writeScheduleCsv(std::ostream& out, const CreditSchedule& schedule, MonthDate financingStart);

} // namespace domora::cli

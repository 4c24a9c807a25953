#pragma once
// The credit course and the credit table as tables for a spreadsheet: one row per month that
// the window scrolls through, one column per row of the window, under the window's labels,
// with the whole DM it shows.

#include "core/base/spreadsheet_csv.h"
#include "core/views/course_view.h"

namespace domora {

// The whole financing: each credit's payment, the total, the tax saving, residual debt and
// costs so far, and the comparison rent with its sum.
SpreadsheetTable courseTable(const CourseInputs& in);
// Schedule n (1..count): payment, repayment (or premium), interest, residual debt and costs so
// far; empty when there is no such schedule.
SpreadsheetTable creditTable(const ScheduleSet& set, int n);

} // namespace domora

#pragma once
// Schedules of mortgage loans: the header taken from the record, the fixed-rate annuity with
// its settlement periods (kind 1) and the variable rate with a fixed monthly payment (kind 2).

#include "core/credit/credit_list.h"
#include "core/credit/credit_schedule.h"
#include "core/credit/schedule_steps.h"

namespace domora {

// Fills the header of a zeroed schedule for the mortgage in slot n. False when the credit
// gets no schedule (loan amount 0).
bool buildMortgageHeader(CreditSchedule& schedule, int slot, const MortgageCredit& credit);

void computeFixedRateSchedule(CreditSchedule& schedule, const ScheduleCalendar& calendar);
void computeVariableRateSchedule(CreditSchedule& schedule, const MortgageCredit& credit,
                                 const ScheduleCalendar& calendar);

} // namespace domora

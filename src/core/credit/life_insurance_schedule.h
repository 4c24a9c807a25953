#pragma once
// Schedule of a life-insurance loan (kind 4): interest only over the term while the borrower
// pays contributions to the insurance, which settles the debt at the end of the term.

#include "core/credit/credit_list.h"
#include "core/credit/credit_schedule.h"
#include "core/credit/schedule_steps.h"

namespace domora {

// Fills the header of a zeroed schedule for the life-insurance loan in slot n. False when the
// credit gets no schedule (loan amount 0).
bool buildLifeInsuranceHeader(CreditSchedule& schedule, int slot,
                              const LifeInsuranceCredit& credit);

void computeLifeInsuranceSchedule(CreditSchedule& schedule, const LifeInsuranceCredit& credit,
                                  const ScheduleCalendar& calendar);

} // namespace domora

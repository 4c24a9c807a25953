#pragma once
// Schedule of a building-society loan (kind 3): an optional interest-only interim financing of
// the whole contract sum while the savings earn credit interest, then, from the allotment, the
// loan proper (contract sum less the savings) repaid at a monthly rate per mille of the sum.

#include "core/credit/credit_list.h"
#include "core/credit/credit_schedule.h"
#include "core/credit/schedule_steps.h"

namespace domora {

// Fills the header of a zeroed schedule for the building-society loan in slot n. False when
// the credit gets no schedule (loan amount 0).
bool buildBuildingSavingsHeader(CreditSchedule& schedule, int slot,
                                const BuildingSavingsCredit& credit);

void computeBuildingSavingsSchedule(CreditSchedule& schedule, const BuildingSavingsCredit& credit,
                                    const ScheduleCalendar& calendar);

} // namespace domora

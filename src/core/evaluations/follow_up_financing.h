#pragma once
// The follow-up financing of the credits whose rate is fixed for a period: the debt left
// when the period ends, and the instalment and total cost that follow at the rate the
// credit estimates for after it and at that rate moved by whole points.
//
// A fixed-rate mortgage goes on as an annuity paid and settled monthly: the instalment is the
// residual debt times (rate + repayment) / 1200, with the repayment after the fixed period
// that the credit holds (percent per year) kept for every rate; a credit that holds none keeps
// the repayment in DM that its last fixed month had. A life-insurance loan goes on with
// interest only, to the end of its term, when the insurance pays the debt off.

#include <array>
#include <vector>

#include "core/credit/credit_kind.h"
#include "core/credit/credit_list.h"
#include "core/credit/schedule_set.h"

namespace domora {

// The points by which the rows move the estimated rate, in the order of the table.
inline constexpr std::array<int, 7> kFollowUpRateSteps = {-2, -1, 0, 1, 2, 3, 4};

struct FollowUpRow {
    int step = 0;          // points from the estimated rate
    double rate = 0;       // percent per year
    double instalment = 0; // DM per month, premiums and contributions left out
    int months = 0;        // months of payments after the fixed period
    double totalInterest = 0;
    double totalCost = 0;    // every payment after the fixed period: interest and repayment
    double residualLeft = 0; // debt still owed after the last month that the series cover
};

struct FollowUpCredit {
    int slot = 0; // 1..6 in the credit list
    CreditKind kind = CreditKind::Empty;
    int fixedRateMonths = 0;
    MonthDate fixedEnd{0};         // the first month after the fixed period
    double residualDebt = 0;       // at the beginning of that month
    double estimatedRate = 0;      // percent per year
    double repaymentRate = 0;      // percent per year of the residual debt, at the estimated rate
    std::vector<FollowUpRow> rows; // in kFollowUpRateSteps order; rates below 0 left out
};

// One entry per credit schedule whose fixed period ends with debt left inside the forty
// years, in slot order. The set must be computed from these credits.
std::vector<FollowUpCredit> followUpFinancing(const ScheduleSet& schedules,
                                              const CreditList& credits);

} // namespace domora

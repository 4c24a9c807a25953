#pragma once
// The schedules of one financing: one per credit with a loan, in slot order, and their sum.
// CalculateSchedules rebuilds the whole set from a credit list; readers must not keep a
// schedule across a call.

#include <array>
#include <cstdint>
#include <span>

#include "core/base/dialogue.h"
#include "core/credit/credit_list.h"
#include "core/credit/credit_schedule.h"
#include "core/credit/schedule_steps.h"

namespace domora {

inline constexpr int kMaxCreditSchedules = 6;

class ScheduleSet {
public:
    // Number of credit schedules, 0..6.
    int count() const { return count_; }
    // Credit schedule n (1..count), or nullptr.
    const CreditSchedule* schedule(int n) const;
    std::span<const CreditSchedule> schedules() const {
        return {credits_.data(), std::size_t(count_)};
    }
    const CreditSchedule& sum() const { return sum_; }

    // Earliest start month of all credits; month index 0 of every series.
    MonthDate FinancingStart() const { return financingStart_; }
    // Months from the financing start to the end of the last credit, at most 480.
    std::int32_t FinancingMonths() const { return financingMonths_; }
    // Sum of the schedules' loan amounts (a building-society loan counts its loan proper).
    Real6 TotalLoanAmount() const { return totalLoanAmount_; }

private:
    friend void CalculateSchedules(const CreditList& credits, ScheduleSet& set,
                                   UserDialogue& dialogue);

    CreditSchedule sum_;
    std::array<CreditSchedule, kMaxCreditSchedules> credits_;
    int count_ = 0;
    MonthDate financingStart_{0};
    std::int32_t financingMonths_ = 0;
    Real6 totalLoanAmount_;
};

// Rebuilds the set from the credits of a financing. A schedule of an unknown kind is not
// computed; the dialogue beeps and the others go on.
void CalculateSchedules(const CreditList& credits, ScheduleSet& set, UserDialogue& dialogue);

// Computes one schedule from its header by its kind. False, and nothing computed, for a kind
// that is none of the four or a slot that no longer holds the credit of that kind.
bool computeCreditSchedule(CreditSchedule& schedule, const CreditList& credits,
                           const ScheduleCalendar& calendar);

// The kind of the credit in the slot that a schedule was made from; CreditKind::Empty when
// that slot no longer holds a credit.
CreditKind creditKindOf(const CreditList& credits, const CreditSchedule& schedule);
// The credit record that a schedule was made from, or nullptr when its slot holds none of
// that type.
template <Credit T> const T* creditOf(const CreditList& credits, const CreditSchedule& schedule) {
    return credits.creditAt<T>(schedule.slotIndex);
}

} // namespace domora

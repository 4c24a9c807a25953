#pragma once
// Credits and financings for the schedule tests.

#include <memory>

#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"

// Amounts in DM agree far below a pfennig (Real6 keeps 11 to 12 digits).
#define EXPECT_DM(actual, expected) EXPECT_NEAR((actual), (expected), 1e-4)

namespace domora::testing_schedules {

inline MonthDate monthOf(int month, int year) {
    return MonthDate::fromMonthYear(month, year);
}

// 100000 DM at 8 % with 1 % initial repayment, every period monthly, the rate after the
// fixed period also 8 %.
inline MortgageCredit fixedMortgage(MonthDate start = monthOf(1, 1994)) {
    MortgageCredit r;
    r.loanAmount = 100000;
    r.payoutAmount = 100000;
    r.valueDate = start;
    return r;
}

inline MortgageCredit variableMortgage(std::int32_t monthlyPayment,
                                       MonthDate start = monthOf(1, 1994)) {
    MortgageCredit r = fixedMortgage(start);
    r.variableRate = true;
    r.fixedMonthlyRate = monthlyPayment;
    return r;
}

// Contract sum 100000 DM, savings 40000 DM, loan rate 4.50 %, repayment 6.00 per mille.
inline BuildingSavingsCredit buildingSavings(MonthDate allotment = monthOf(1, 1994)) {
    BuildingSavingsCredit b;
    b.contractSum = 100000;
    b.savedBalance = 40000;
    b.allotmentDate = allotment;
    return b;
}

// 100000 DM at 6.60 % (also after the fixed period), monthly instalments, 200 DM contribution
// a month.
inline LifeInsuranceCredit lifeInsurance(MonthDate start = monthOf(1, 1994)) {
    LifeInsuranceCredit v;
    v.loanAmount = 100000;
    v.payoutAmount = 100000;
    v.insuranceContribution = 200;
    v.rateAfterFixed = 660;
    v.valueDate = start;
    return v;
}

template <typename Credit> void putCredit(CreditList& credits, int slot, const Credit& credit) {
    credits.put(slot, std::make_unique<Credit>(credit));
}

struct Calculated {
    ScheduleSet set;
    ScriptedDialogue dialogue;
};

// The set is large; it lives on the heap in tests.
inline std::unique_ptr<Calculated> calculate(const CreditList& credits) {
    auto result = std::make_unique<Calculated>();
    CalculateSchedules(credits, result->set, result->dialogue);
    return result;
}

template <typename Credit> std::unique_ptr<Calculated> calculateOne(const Credit& credit) {
    CreditList credits;
    putCredit(credits, 1, credit);
    return calculate(credits);
}

} // namespace domora::testing_schedules

#pragma once
// A household, a property and a financing for the tax and liquidity tests, with the schedules
// and the tax basis prepared from them.

#include <memory>

#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/tax_basis.h"

namespace domora::testing_tax {

inline MonthDate monthOf(int month, int year) {
    return MonthDate::fromMonthYear(month, year);
}

// A mortgage without repayment: the same interest every month (loan × rate / 12).
inline MortgageCredit interestOnly(std::int32_t loan, std::int32_t ratePercent100,
                                   MonthDate start) {
    MortgageCredit m;
    m.loanAmount = loan;
    m.payoutAmount = loan;
    m.nominalRate = ratePercent100;
    m.rateAfterFixed = ratePercent100;
    m.initialRepaymentRate = 0;
    m.repaymentAfterFixed = 0;
    m.valueDate = start;
    return m;
}

struct TaxPlan {
    PersonRecord person;
    PropertyRecord property;
    CreditList credits;
    std::unique_ptr<ScheduleSet> schedules = std::make_unique<ScheduleSet>();
    TaxBasis basis;
    ScriptedDialogue dialogue;

    // A single earner of 12 × 5000 DM with the default deductions; a house of 100 m² built
    // for 300,000 DM on land of 100,000 DM, completed and moved into in January 1994, used by
    // the household alone; financed by 200,000 DM at 8 % interest only from January 1994.
    TaxPlan() {
        person.buyer.salaryMonths = 1200;
        person.buyer.monthlySalary = 5000;
        person.buyer.incomeIncrease = 0;
        property.goal = Goal::Build;
        property.livingArea = 100;
        property.renovationOrBuildCosts = 300000;
        property.landCost = 100000;
        property.completionDate = monthOf(1, 1994);
        property.moveInDate = monthOf(1, 1994);
        setCredit(interestOnly(200000, 800, monthOf(1, 1994)));
    }

    void setCredit(const MortgageCredit& m) {
        credits = CreditList();
        credits.put(1, std::make_unique<MortgageCredit>(m));
    }

    // Computes the schedules and the basis again (as an evaluation does when it opens).
    TaxInputs prepare() {
        CalculateSchedules(credits, *schedules, dialogue);
        basis = PrepareTaxBasis(person, property, *schedules, dialogue);
        return inputs();
    }
    TaxInputs inputs() { return TaxInputs{person, property, *schedules, basis}; }
};

// Built in November 1994, moved into in November 1996, 2000 DM interest a month from January
// 1994: the move-in year (index 2) leaves 8,000 DM of the cap for the fourth year (index 5).
inline TaxPlan movedInTwoYearsLater() {
    TaxPlan plan;
    plan.property.completionDate = monthOf(11, 1994);
    plan.property.moveInDate = monthOf(11, 1996);
    plan.setCredit(interestOnly(240000, 1000, monthOf(1, 1994)));
    return plan;
}

} // namespace domora::testing_tax

#include "core/plan/person_record.h"

namespace domora {

PersonData defaultBuyer() {
    PersonData p{};
    p.familyStatus = FamilyStatus::Single;
    p.socialInsurancePending = 1;
    p.sociallyInsured = 1;
    p.section10eApplicable = 1;
    p.postcode = -1;
    p.salaryMonths = 1300;
    p.monthlySalary = -1;
    p.yearlySalary = -1;
    // pensionRate, unemploymentRate and their amounts stay 0 until the social-insurance page.
    p.healthRate = 550;
    p.healthAmount = -1;
    p.incomeExpenses = 2000;
    p.specialExpenses = 0;
    p.limitedSpecialExpenses = 108;
    p.churchTaxRate = 0;
    p.incomeIncrease = 300;
    p.birthDate = MonthDate(-1);
    return p;
}

} // namespace domora

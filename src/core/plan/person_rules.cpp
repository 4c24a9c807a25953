#include "core/plan/person_rules.h"

#include <algorithm>
#include <array>

#include "core/base/amount.h"
#include "core/base/rounding.h"
#include "core/forms/computation.h"

namespace domora {

namespace {

constexpr std::array<std::int32_t, 3> kLumpSums = {108, 216, 108};

std::int32_t insuranceAmount(std::int32_t rate, std::int32_t monthlySalary, std::int32_t ceiling) {
    return compute(Computation::perTenThousandCapped(ceiling), rate, monthlySalary).value_or(0);
}

} // namespace

std::int32_t specialExpensesLumpSum(FamilyStatus status) {
    const auto index = static_cast<std::size_t>(status);
    return index < kLumpSums.size() ? kLumpSums[index] : kLumpSums[0];
}

bool fillPendingCoBuyerPersonal(PersonRecord& record) {
    if (record.coBuyerPersonalPending == 0)
        return false;
    const PersonData& buyer = record.buyer;
    PersonData& co = record.coBuyer;
    co.surname = buyer.surname;
    co.street = buyer.street;
    co.postcode = buyer.postcode;
    co.city = buyer.city;
    co.phone = buyer.phone;
    co.firstName = String255{};
    co.birthDate = MonthDate(-1);
    co.childAllowances = 0;
    co.reserved = 0;
    co.familyStatus = buyer.familyStatus;
    co.sociallyInsured = 1;
    co.socialInsurancePending = 1;
    co.section10eApplicable = 1;
    record.coBuyerPersonalPending = 0;
    return true;
}

bool fillPendingCoBuyerIncome(PersonRecord& record) {
    if (record.coBuyerIncomePending == 0)
        return false;
    PersonData& co = record.coBuyer;
    co.salaryMonths = 1300;
    co.monthlySalary = -1;
    co.yearlySalary = -1;
    co.healthRate = 550;
    co.healthAmount = -1;
    co.incomeExpenses = 2000;
    co.specialExpenses = 0;
    co.limitedSpecialExpenses = specialExpensesLumpSum(co.familyStatus);
    co.churchTaxRate = 0;
    co.incomeIncrease = 300;
    record.coBuyerIncomePending = 0;
    return true;
}

bool fillPendingSocialInsurance(PersonData& person) {
    if (person.socialInsurancePending == 0)
        return false;
    const bool insured = person.sociallyInsured != 0;
    person.pensionRate = insured ? 875 : 0;
    person.unemploymentRate = insured ? 325 : 0;
    person.pensionAmount = -1;
    person.unemploymentAmount = -1;
    person.socialInsurancePending = 0;
    return true;
}

void applyFamilyStatusChange(PersonRecord& record, FamilyStatus newStatus) {
    const FamilyStatus old = record.buyer.familyStatus;
    if (newStatus == old)
        return;
    const bool withinMarried = old != FamilyStatus::Single && newStatus != FamilyStatus::Single;
    if (withinMarried) {
        // The co-buyer stays, only its income group starts again; both share the status.
        record.coBuyerIncomePending = 1;
        record.coBuyer.familyStatus = newStatus;
    } else {
        record.coBuyerPersonalPending = 1;
        record.coBuyerIncomePending = 1;
    }
    // Only a change to or from one earner moves the buyer's lump sum (108 <-> 216).
    if (old == FamilyStatus::MarriedOneEarner || newStatus == FamilyStatus::MarriedOneEarner)
        record.buyer.limitedSpecialExpenses = specialExpensesLumpSum(newStatus);
    record.buyer.familyStatus = newStatus;
}

void updateInsuranceAmounts(PersonData& person) {
    if (person.pensionRate >= 0)
        person.pensionAmount =
            insuranceAmount(person.pensionRate, person.monthlySalary, kPensionCeiling);
    if (person.unemploymentRate >= 0)
        person.unemploymentAmount =
            insuranceAmount(person.unemploymentRate, person.monthlySalary, kPensionCeiling);
    if (person.healthRate >= 0)
        person.healthAmount =
            insuranceAmount(person.healthRate, person.monthlySalary, kHealthCeiling);
}

void updateExpenseTotals(PersonRecord& record) {
    std::int64_t sum = 0;
    for (ExpenseRow& row : record.expenses) {
        row.total = saturatedInt32(counted(row.count) * counted(row.amount));
        sum += row.total;
    }
    record.totalExpenses = saturatedInt32(sum);
}

void updateTotalIncome(PersonRecord& record) {
    std::int64_t sum = counted(record.buyer.yearlySalary) + counted(record.selfEmployedIncome) +
                       counted(record.capitalIncome) + counted(record.rentalIncome) +
                       counted(record.otherIncome);
    if (hasCoBuyerIncome(record.buyer.familyStatus))
        sum += counted(record.coBuyer.yearlySalary);
    record.totalIncome = saturatedInt32(sum);
}

void updateTotalEquity(PersonRecord& record) {
    const std::int64_t sum = counted(record.cashNow) + counted(record.cashLater) +
                             counted(record.buildingSavingsBalance) +
                             counted(record.lifeInsuranceValue) + counted(record.landOwned) +
                             counted(record.ownWork);
    record.totalEquity = saturatedInt32(sum);
}

} // namespace domora

#pragma once
// The rules that keep a person record consistent: the defaults that a page fills in when it
// is first shown, and the derived values a page recomputes when it accepts its input.
// "Not given" (-1) counts as 0 in every sum and product.

#include <cstdint>

#include "core/plan/person_record.h"

namespace domora {

// Contribution ceilings (DM per month) of the social insurances.
inline constexpr std::int32_t kPensionCeiling = 7600;
inline constexpr std::int32_t kHealthCeiling = 5700;

// The co-buyer earns too (the income page shows the co-buyer's salary, and it counts in the
// total income): every status but single and married with one earner.
inline bool hasCoBuyerIncome(FamilyStatus status) {
    return status != FamilyStatus::Single && status != FamilyStatus::MarriedOneEarner;
}

// The "Sonderausgabenpauschale": 108, 216, 108 DM. A status byte outside the table (from a
// damaged file) gets the single person's 108.
std::int32_t specialExpensesLumpSum(FamilyStatus status);

// Fill-ins: each acts only while its pending flag is set, clears the flag and reports
// whether it filled anything.

// The co-buyer's personal page: address and phone from the buyer, an empty first name.
bool fillPendingCoBuyerPersonal(PersonRecord& record);
// The co-buyer's income and tax defaults.
bool fillPendingCoBuyerIncome(PersonRecord& record);
// The social-insurance rates of one person: 8,75 % and 3,25 % when insured, else 0.
bool fillPendingSocialInsurance(PersonData& person);

// The buyer's change of family status, once confirmed: sets pending flags back so that the
// co-buyer's groups are filled again, and the lump sum where the table of changes says so.
void applyFamilyStatusChange(PersonRecord& record, FamilyStatus newStatus);

// Derived values.

// pension and unemployment amounts from their rates up to the 7600 DM ceiling, health from its
// rate up to 5700 DM, rounded; each only when its rate is not negative (otherwise the page
// takes the amount as entered).
void updateInsuranceAmounts(PersonData& person);
// Each row's total = count x amount; totalExpenses = the sum of the seven totals.
void updateExpenseTotals(PersonRecord& record);
// The buyer's yearly salary and the four other incomes, plus the co-buyer's salary when
// both earn.
void updateTotalIncome(PersonRecord& record);
// The sum of the six equity fields from cashNow to ownWork.
void updateTotalEquity(PersonRecord& record);

} // namespace domora

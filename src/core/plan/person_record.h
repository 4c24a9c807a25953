#pragma once
// The household of a plan entry: buyer, co-buyer, incomes, expenses and equity. The struct
// is the record's block byte for byte (3110 bytes), so it is stored and copied as it lies.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/fixed_string.h"
#include "core/base/month_date.h"
#include "core/base/packed_int32.h"

namespace domora {

// MonthDate fields hold native integers; the block is little-endian on disk.
static_assert(std::endian::native == std::endian::little);

enum class FamilyStatus : std::uint8_t {
    Single = 0,            // "nicht verheiratet"
    MarriedOneEarner = 1,  // "verheiratet" / "Alleinverdiener"
    MarriedTwoEarners = 2, // "verheiratet" / "Doppelverdiener"
};

#pragma pack(push, 1)

// One person of the household (1356 bytes).
struct PersonData {
    String255 surname;
    String255 firstName;
    String255 street;
    String255 city;
    String255 phone;
    FamilyStatus familyStatus{};
    std::uint8_t socialInsurancePending = 0;
    std::uint8_t sociallyInsured = 0;
    std::uint8_t section10eApplicable = 0;
    PackedInt32 postcode;
    PackedInt32 childAllowances;        // 0.01 allowances
    PackedInt32 reserved;               // always 0
    PackedInt32 salaryMonths;           // 0.01 months
    PackedInt32 monthlySalary;          // DM per month, gross
    PackedInt32 yearlySalary;           // DM per year
    PackedInt32 pensionRate;            // 0.01 %
    PackedInt32 unemploymentRate;       // 0.01 %
    PackedInt32 healthRate;             // 0.01 %
    PackedInt32 pensionAmount;          // DM per month
    PackedInt32 unemploymentAmount;     // DM per month
    PackedInt32 healthAmount;           // DM per month
    PackedInt32 incomeExpenses;         // DM per year ("Werbungskosten")
    PackedInt32 specialExpenses;        // DM per year
    PackedInt32 limitedSpecialExpenses; // DM per year
    PackedInt32 churchTaxRate;          // 0.01 %
    PackedInt32 incomeIncrease;         // 0.01 % per year
    MonthDate birthDate{0};             // with day
};

// One row of regular expenses (12 bytes).
struct ExpenseRow {
    PackedInt32 total;  // DM per year
    PackedInt32 count;  // times per year
    PackedInt32 amount; // DM each time
};

inline constexpr std::size_t kExpenseRows = 7;

// A value-initialised PersonData is all zero bytes; this gives the buyer of a new record.
PersonData defaultBuyer();

struct PersonRecord {
    String255 entryName;
    PersonData buyer = defaultBuyer();
    PersonData coBuyer{};
    std::uint8_t coBuyerPersonalPending = 1;
    std::uint8_t coBuyerIncomePending = 1;
    PackedInt32 selfEmployedIncome = -1; // DM per year
    PackedInt32 capitalIncome = -1;
    PackedInt32 rentalIncome = -1;
    PackedInt32 otherIncome = -1;
    PackedInt32 totalIncome = -1;
    // "Miete (warm)", "Ernährung", "Kleidung", "Auto", "Freizeit und Urlaub",
    // "Versicherungen", "Sonstiges".
    std::array<ExpenseRow, kExpenseRows> expenses = {{{-1, 12, -1},
                                                      {-1, 12, -1},
                                                      {-1, 12, -1},
                                                      {-1, 12, -1},
                                                      {-1, 1, -1},
                                                      {-1, 12, -1},
                                                      {-1, 12, -1}}};
    PackedInt32 totalExpenses = -1;
    PackedInt32 livingCostIncrease = 400; // 0.01 % per year
    PackedInt32 cashNow = -1;             // DM
    PackedInt32 cashLater = -1;
    PackedInt32 buildingSavingsBalance = -1;
    PackedInt32 lifeInsuranceValue = -1;
    PackedInt32 landOwned = -1;
    PackedInt32 ownWork = -1;
    PackedInt32 totalEquity = -1;
};

#pragma pack(pop)

static_assert(sizeof(PersonData) == 1356);
static_assert(offsetof(PersonData, surname) == 0);
static_assert(offsetof(PersonData, firstName) == 256);
static_assert(offsetof(PersonData, street) == 512);
static_assert(offsetof(PersonData, city) == 768);
static_assert(offsetof(PersonData, phone) == 1024);
static_assert(offsetof(PersonData, familyStatus) == 1280);
static_assert(offsetof(PersonData, socialInsurancePending) == 1281);
static_assert(offsetof(PersonData, sociallyInsured) == 1282);
static_assert(offsetof(PersonData, section10eApplicable) == 1283);
static_assert(offsetof(PersonData, postcode) == 1284);
static_assert(offsetof(PersonData, childAllowances) == 1288);
static_assert(offsetof(PersonData, reserved) == 1292);
static_assert(offsetof(PersonData, salaryMonths) == 1296);
static_assert(offsetof(PersonData, monthlySalary) == 1300);
static_assert(offsetof(PersonData, yearlySalary) == 1304);
static_assert(offsetof(PersonData, pensionRate) == 1308);
static_assert(offsetof(PersonData, unemploymentRate) == 1312);
static_assert(offsetof(PersonData, healthRate) == 1316);
static_assert(offsetof(PersonData, pensionAmount) == 1320);
static_assert(offsetof(PersonData, unemploymentAmount) == 1324);
static_assert(offsetof(PersonData, healthAmount) == 1328);
static_assert(offsetof(PersonData, incomeExpenses) == 1332);
static_assert(offsetof(PersonData, specialExpenses) == 1336);
static_assert(offsetof(PersonData, limitedSpecialExpenses) == 1340);
static_assert(offsetof(PersonData, churchTaxRate) == 1344);
static_assert(offsetof(PersonData, incomeIncrease) == 1348);
static_assert(offsetof(PersonData, birthDate) == 1352);

static_assert(sizeof(ExpenseRow) == 12);
static_assert(offsetof(ExpenseRow, total) == 0);
static_assert(offsetof(ExpenseRow, count) == 4);
static_assert(offsetof(ExpenseRow, amount) == 8);

static_assert(sizeof(PersonRecord) == 3110);
static_assert(offsetof(PersonRecord, entryName) == 0);
static_assert(offsetof(PersonRecord, buyer) == 256);
static_assert(offsetof(PersonRecord, coBuyer) == 1612);
static_assert(offsetof(PersonRecord, coBuyerPersonalPending) == 2968);
static_assert(offsetof(PersonRecord, coBuyerIncomePending) == 2969);
static_assert(offsetof(PersonRecord, selfEmployedIncome) == 2970);
static_assert(offsetof(PersonRecord, capitalIncome) == 2974);
static_assert(offsetof(PersonRecord, rentalIncome) == 2978);
static_assert(offsetof(PersonRecord, otherIncome) == 2982);
static_assert(offsetof(PersonRecord, totalIncome) == 2986);
static_assert(offsetof(PersonRecord, expenses) == 2990);
static_assert(sizeof(PersonRecord::expenses) == 7 * 12);
static_assert(offsetof(PersonRecord, totalExpenses) == 3074);
static_assert(offsetof(PersonRecord, livingCostIncrease) == 3078);
static_assert(offsetof(PersonRecord, cashNow) == 3082);
static_assert(offsetof(PersonRecord, cashLater) == 3086);
static_assert(offsetof(PersonRecord, buildingSavingsBalance) == 3090);
static_assert(offsetof(PersonRecord, lifeInsuranceValue) == 3094);
static_assert(offsetof(PersonRecord, landOwned) == 3098);
static_assert(offsetof(PersonRecord, ownWork) == 3102);
static_assert(offsetof(PersonRecord, totalEquity) == 3106);

} // namespace domora

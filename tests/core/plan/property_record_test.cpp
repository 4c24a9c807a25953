/*
 * Checks how a property record gets its starting values and how its derived figures follow from
 * the entered ones. A new record has costsPending and rentalPending at 1; a fill function writes
 * its group of fields, clears the flag and returns true, and a second call returns false. -1
 * stands for a value not given, and cost rates are in hundredths of a percent, so 345 is 3,45 %.
 * The cost tests run a fill first and then costFigures, which works out the fees before the sums.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/plan/property_record.h"
#include "core/forms/computation.h"
#include "core/plan/property_rules.h"
#include "support/field_checks.h"

using namespace domora;
using domora::testing_support::checkAll;
using domora::testing_support::Expect;

// Fields marked "first use" start at 0 and get their working values later from a fill function, as
// the tests below show. The transfer tax rate, for instance, goes from 0 to 200.
TEST(PropertyRecord, NewRecordHasTheDefaults) {
    const PropertyRecord r;
    EXPECT_TRUE(r.street.empty());
    EXPECT_TRUE(r.city.empty());
    checkAll({
        {"postcode", r.postcode, -1},
        {"propertyType", static_cast<int>(r.propertyType), 0},
        {"depreciationMethod (first use)", static_cast<int>(r.depreciationMethod), 0},
        {"rentalPlanned", r.rentalPlanned, 0},
        {"rentalPending", r.rentalPending, 1},
        {"costsPending", r.costsPending, 1},
        {"completionDate", r.completionDate.raw, -1},
        {"moveInDate", r.moveInDate.raw, -1},
        {"plotArea", r.plotArea, -1},
        {"livingArea", r.livingArea, -1},
        {"rentedArea (first use)", r.rentedArea, 0},
        {"studyArea", r.studyArea, 0},
        {"rentPerSqm (first use)", r.rentPerSqm, 0},
        {"monthlyRent (first use)", r.monthlyRent, 0},
        {"rentIncrease (first use)", r.rentIncrease, 0},
        {"comparisonRentPerSqm", r.comparisonRentPerSqm, 1400},
        {"comparisonRent", r.comparisonRent, -1},
        {"comparisonRentIncrease", r.comparisonRentIncrease, 500},
        {"landCost (first use)", r.landCost, 0},
        {"transferTax (first use)", r.transferTax, 0},
        {"lendingValue (first use)", r.lendingValue, 0},
        {"transferTaxRate (first use)", r.transferTaxRate, 0},
        {"lendingRate (first use)", r.lendingRate, 0},
        {"totalUpkeep", r.totalUpkeep, -1},
        {"upkeepIncrease", r.upkeepIncrease, 300},
        {"goal", static_cast<int>(r.goal), 0},
        {"priceOrSiteCosts (first use)", r.priceOrSiteCosts, 0},
        {"purchaseDate (first use)", r.purchaseDate.raw, 0},
        {"developmentAreaAct", r.developmentAreaAct, 0},
        {"modernisationCosts", r.modernisationCosts, 0},
        {"specialDepreciation", r.specialDepreciation, 0},
    });
    for (std::size_t k = 0; k < kUpkeepRows; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.upkeep[k].total, -1);
        EXPECT_EQ(r.upkeep[k].count, 1);
        EXPECT_EQ(r.upkeep[k].amount, -1);
    }
}

// A new record has goal 0, which counts as building, so the first call returns false and leaves
// costsPending at 1. With Goal::Buy the fields are filled, including purchaseDate and
// modernisationCosts, which the building variant leaves alone. The price of 1 entered afterwards
// must survive another call.
TEST(PropertyFillIn, BuyingCostsOnlyWhenBuying) {
    PropertyRecord r;
    EXPECT_FALSE(fillPendingBuyingCosts(r)); // building: the size page leaves the costs
    EXPECT_EQ(r.costsPending, 1);
    r.goal = Goal::Buy;
    ASSERT_TRUE(fillPendingBuyingCosts(r));
    checkAll({{"purchaseDate", r.purchaseDate.raw, -1},
              {"priceOrSiteCosts", r.priceOrSiteCosts, -1},
              {"landCost", r.landCost, -1},
              {"renovationOrBuildCosts", r.renovationOrBuildCosts, -1},
              {"modernisationCosts", r.modernisationCosts, -1},
              {"otherCosts", r.otherCosts, -1},
              {"transferTax", r.transferTax, -1},
              {"brokerFee", r.brokerFee, -1},
              {"notaryFee", r.notaryFee, -1},
              {"materialValue", r.materialValue, -1},
              {"totalCosts", r.totalCosts, -1},
              {"lendingValue", r.lendingValue, -1},
              {"transferTaxRate", r.transferTaxRate, 200},
              {"brokerRate", r.brokerRate, 345},
              {"notaryRate", r.notaryRate, 150},
              {"lendingRate", r.lendingRate, 8000},
              {"costsPending", r.costsPending, 0}});
    r.priceOrSiteCosts = 1;
    EXPECT_FALSE(fillPendingBuyingCosts(r));
    EXPECT_EQ(r.priceOrSiteCosts, 1);
}

// Building fills the same fees, rates and totals as buying. The purchase date set beforehand must
// come through, and modernisationCosts keeps its default 0 instead of becoming -1.
TEST(PropertyFillIn, BuildingCostsKeepPurchaseDateAndModernisation) {
    PropertyRecord r;
    r.purchaseDate = MonthDate::fromMonthYear(3, 1994);
    ASSERT_TRUE(fillPendingBuildingCosts(r));
    checkAll({{"landCost", r.landCost, -1},
              {"priceOrSiteCosts", r.priceOrSiteCosts, -1},
              {"renovationOrBuildCosts", r.renovationOrBuildCosts, -1},
              {"otherCosts", r.otherCosts, -1},
              {"transferTax", r.transferTax, -1},
              {"brokerFee", r.brokerFee, -1},
              {"notaryFee", r.notaryFee, -1},
              {"materialValue", r.materialValue, -1},
              {"totalCosts", r.totalCosts, -1},
              {"lendingValue", r.lendingValue, -1},
              {"transferTaxRate", r.transferTaxRate, 200},
              {"brokerRate", r.brokerRate, 345},
              {"notaryRate", r.notaryRate, 150},
              {"lendingRate", r.lendingRate, 8000},
              {"modernisationCosts", r.modernisationCosts, 0},
              {"purchaseDate", r.purchaseDate.raw, MonthDate::fromMonthYear(3, 1994).raw},
              {"costsPending", r.costsPending, 0}});
    EXPECT_FALSE(fillPendingBuildingCosts(r));
}

struct RentalCase {
    const char* name;
    MonthDate completion;
    DepreciationMethod method;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RentalCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const RentalCase& c, std::ostream* os) {
    *os << c.name;
}

class RentalFillIn : public testing::TestWithParam<RentalCase> {};

// The method starts at DecliningNew, which no case expects, so a fill that left it alone would
// fail. 1250 and 450 differ from the defaults 1400 and 500, which shows that the rent is copied
// from the record's comparison fields and not from constants.
TEST_P(RentalFillIn, TakesTheComparisonRentAndTheFirstAllowedMethod) {
    PropertyRecord r;
    r.completionDate = GetParam().completion;
    r.comparisonRentPerSqm = 1250;
    r.comparisonRentIncrease = 450;
    r.depreciationMethod = DepreciationMethod::DecliningNew;
    ASSERT_TRUE(fillPendingRental(r));
    EXPECT_EQ(r.depreciationMethod, GetParam().method);
    EXPECT_EQ(r.rentedArea, -1);
    EXPECT_EQ(r.monthlyRent, -1);
    EXPECT_EQ(r.rentPerSqm, 1250);
    EXPECT_EQ(r.rentIncrease, 450);
    EXPECT_EQ(r.rentalPending, 0);
    EXPECT_FALSE(fillPendingRental(r));
}

// The boundary lies between December 1924 and January 1925: the cases before it expect Linear25,
// the one after it Linear20. A completion date of -1 gives Linear25 too.
INSTANTIATE_TEST_SUITE_P(
    Completion, RentalFillIn,
    testing::Values(
        RentalCase{"June1924", MonthDate::fromMonthYear(6, 1924), DepreciationMethod::Linear25},
        RentalCase{"December1924", MonthDate::fromMonthYear(12, 1924),
                   DepreciationMethod::Linear25},
        RentalCase{"January1925", MonthDate::fromMonthYear(1, 1925), DepreciationMethod::Linear20},
        RentalCase{"NotGiven", MonthDate(-1), DepreciationMethod::Linear25}),
    [](const auto& info) { return std::string(info.param.name); });

// 300000 DM bought at the standard rates.
// What the cost pages compute: the three fees (computed fields, each only when its rate
// is given), then material value, total costs and lending value.
void costFigures(PropertyRecord& r) {
    // Fees are charged on the price when buying and on the land alone when building; renovation or
    // building costs do not enter the base.
    const std::int32_t base = r.goal == Goal::Buy ? r.priceOrSiteCosts : r.landCost;
    // Pointers pair each rate with its fee, so the loop writes into the record itself. A rate of
    // 200 on 300000 gives 300000 * 200 / 10000 = 6000.
    for (auto [rate, fee] : {std::pair{&r.transferTaxRate, &r.transferTax},
                             {&r.brokerRate, &r.brokerFee}, {&r.notaryRate, &r.notaryFee}})
        if (*rate != -1)
            *fee = *compute(Computation::perTenThousand(), *rate, base);
    // The fees have to be in place by now, since the total includes them. Material value comes
    // first because the total and the lending value are figured from it.
    updateMaterialValue(r);
    updateTotalCosts(r);
    updateLendingValue(r);
}

// In the first round the fees add up to 6000 + 10350 + 4500 = 20850, hence the total of 320850.
// The lending value is 80 % of the material value, 240000.
TEST(PropertyDerived, BuyingCosts) {
    PropertyRecord r;
    r.goal = Goal::Buy;
    fillPendingBuyingCosts(r);
    r.priceOrSiteCosts = 300000;
    r.renovationOrBuildCosts = 0;
    r.modernisationCosts = 0;
    r.otherCosts = 0;
    costFigures(r);
    checkAll({{"transferTax", r.transferTax, 6000},
              {"brokerFee", r.brokerFee, 10350},
              {"notaryFee", r.notaryFee, 4500},
              {"materialValue", r.materialValue, 300000},
              {"totalCosts", r.totalCosts, 320850},
              {"lendingValue", r.lendingValue, 240000}});

    r.landCost = 90000; // a part of the price, no cost of its own
    r.renovationOrBuildCosts = 20000;
    r.modernisationCosts = 5000;
    r.otherCosts = 1000;
    r.brokerRate = -1; // not given: the fee stays as entered
    r.brokerFee = 777;
    // Material value is now 300000 + 20000 + 5000 = 325000, while the transfer tax stays at 6000
    // because its base is still the price. The entered broker fee counts in the total, 337277,
    // although its rate is missing.
    costFigures(r);
    checkAll({{"materialValue", r.materialValue, 325000},
              {"brokerFee", r.brokerFee, 777},
              {"totalCosts", r.totalCosts, 325000 + 6000 + 777 + 4500 + 1000},
              {"lendingValue", r.lendingValue, 260000}});
}

// The goal stays at its default, building, so priceOrSiteCosts holds site costs. They go into the
// total, 368951, but not into the material value, which is 100001 + 250000 = 350001.
TEST(PropertyDerived, BuildingCostsAddTheSiteCosts) {
    PropertyRecord r;
    fillPendingBuildingCosts(r);
    r.landCost = 100001; // fees on the land: 2000,02 / 3450,0345 / 1500,015
    r.renovationOrBuildCosts = 250000;
    r.priceOrSiteCosts = 12000; // "Erschließungs-/Vermessungskosten"
    costFigures(r);       // otherCosts not given counts 0
    checkAll({{"transferTax", r.transferTax, 2000},
              {"brokerFee", r.brokerFee, 3450},
              {"notaryFee", r.notaryFee, 1500},
              {"materialValue", r.materialValue, 350001},
              {"totalCosts", r.totalCosts, 350001 + 2000 + 3450 + 1500 + 12000},
              {"lendingValue", r.lendingValue, 280001}}); // 280000,8
}

// The two halves go different ways: rounding half up would give 3 and 4, cutting off 2 and 3. With
// the notary rate at -1 the fee keeps the -1 from the fill.
TEST(PropertyDerived, FeesRoundHalfToEven) {
    PropertyRecord r;
    fillPendingBuildingCosts(r);
    r.transferTaxRate = 250; // 2,5 % of 100 = 2,5 -> 2
    r.brokerRate = 350;      // 3,5 -> 4
    r.notaryRate = -1;
    r.landCost = 100;
    costFigures(r);
    EXPECT_EQ(r.transferTax, 2);
    EXPECT_EQ(r.brokerFee, 4);
    EXPECT_EQ(r.notaryFee, -1);
}

// The rental page's computed fields: per m² x area, in 0.01 DM; an area not given counts 0.
TEST(PropertyDerived, Rents) {
    const PropertyRecord r;
    EXPECT_EQ(compute(Computation::product(), r.comparisonRentPerSqm, 120), 168000); // 14,00 x 120
    EXPECT_EQ(compute(Computation::product(), 1100, -1), 0);
    EXPECT_EQ(compute(Computation::product(), 1100, 45), 49500);
}

// A row's total is count times amount: row 2 gives 12 * 80 = 960, rows 0 and 1 use the default
// count of 1. Row 7 has no amount, so its total turns from -1 to 0. The sum is 1800 + 150 + 960 =
// 2910.
TEST(PropertyDerived, UpkeepTotals) {
    PropertyRecord r;
    r.upkeep[0].amount = 1800;
    r.upkeep[1].amount = 150;
    r.upkeep[2].count = 12;
    r.upkeep[2].amount = 80;
    updateUpkeepTotals(r);
    EXPECT_EQ(r.upkeep[0].total, 1800);
    EXPECT_EQ(r.upkeep[2].total, 960);
    EXPECT_EQ(r.upkeep[7].total, 0);
    EXPECT_EQ(r.totalUpkeep, 2910);
}

// Without a rental plan the area becomes 0, meaning nothing is rented, and not -1, which would
// mean not given.
TEST(PropertyDerived, NothingRentedWithoutARentalPlan) {
    PropertyRecord r;
    r.rentedArea = 40;
    r.rentalPlanned = 1;
    clearRentedAreaWithoutRental(r);
    EXPECT_EQ(r.rentedArea, 40);
    r.rentalPlanned = 0;
    clearRentedAreaWithoutRental(r);
    EXPECT_EQ(r.rentedArea, 0);
}

TEST(LegacyPropertyRecord, BecomesARecordWithAZeroExtension) {
    PropertyRecord old;
    old.entryName.setText("Altbau");
    old.purchaseDate = MonthDate::fromMonthYear(5, 1990);
    old.totalCosts = 412345;
    LegacyPropertyRecord legacy;
    // The block takes the leading bytes of the record, as many as it holds, so the comparison
    // below is limited to that length.
    std::memcpy(legacy.block, &old, sizeof legacy.block);

    const PropertyRecord r = propertyFromLegacy(legacy);
    EXPECT_EQ(std::memcmp(&r, &old, sizeof legacy.block), 0);
    EXPECT_EQ(r.entryName.text(), "Altbau");
    EXPECT_EQ(r.totalCosts, 412345);
    EXPECT_EQ(r.developmentAreaAct, 0);
    EXPECT_EQ(r.modernisationCosts, 0);
    EXPECT_EQ(r.specialDepreciation, 0);
}

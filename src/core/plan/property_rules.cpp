/*
 * Fills default values into a property record and recomputes the amounts derived from it. The
 * fill-ins are driven by pending flags in the record, so a second call leaves entered data alone
 * until a flag is set again. The derived values build on one another: the material value has to be
 * current before the total costs and the lending value are computed. Sums are saturated to 32 bits
 * instead of wrapping.
 */
#include "core/plan/property_rules.h"

#include "core/base/amount.h"
#include "core/base/rounding.h"
#include "core/forms/computation.h"

namespace domora {

namespace {

constexpr std::int32_t kTransferTaxRate = 200; // 2,00 %
constexpr std::int32_t kBrokerRate = 345;      // 3,45 %
constexpr std::int32_t kNotaryRate = 150;      // 1,50 %
constexpr std::int32_t kLendingRate = 8000;    // 80 % of the material value

void setStandardRates(PropertyRecord& r) {
    r.transferTaxRate = kTransferTaxRate;
    r.brokerRate = kBrokerRate;
    r.notaryRate = kNotaryRate;
    r.lendingRate = kLendingRate;
}

// The amounts both cost pages start from as not given.
void clearCommonCosts(PropertyRecord& r) {
    r.priceOrSiteCosts = -1;
    r.landCost = -1;
    r.renovationOrBuildCosts = -1;
    r.otherCosts = -1;
    r.transferTax = -1;
    r.brokerFee = -1;
    r.notaryFee = -1;
    r.materialValue = -1;
    r.totalCosts = -1;
    r.lendingValue = -1;
}

std::int32_t applyRate(std::int32_t rate, std::int32_t base) {
    // A computation that yields no value counts as 0.
    return compute(Computation::perTenThousand(), rate, base).value_or(0);
}

} // namespace

bool fillPendingBuyingCosts(PropertyRecord& record) {
    // With another goal the flag stays set, so the building page can still fill in its own
    // defaults later.
    if (record.costsPending == 0 || record.goal != Goal::Buy)
        return false;
    clearCommonCosts(record);
    record.purchaseDate = MonthDate(-1);
    record.modernisationCosts = -1;
    setStandardRates(record);
    record.costsPending = 0;
    return true;
}

bool fillPendingBuildingCosts(PropertyRecord& record) {
    if (record.costsPending == 0)
        return false;
    clearCommonCosts(record);
    setStandardRates(record);
    record.costsPending = 0;
    return true;
}

bool fillPendingRental(PropertyRecord& record) {
    if (record.rentalPending == 0)
        return false;
    record.rentedArea = -1;
    record.monthlyRent = -1;
    record.rentPerSqm = record.comparisonRentPerSqm;
    record.rentIncrease = record.comparisonRentIncrease;
    record.depreciationMethod = record.completionDate > MonthDate::fromMonthYear(12, 1924)
                                    ? DepreciationMethod::Linear20
                                    : DepreciationMethod::Linear25;
    record.rentalPending = 0;
    return true;
}

void updateMaterialValue(PropertyRecord& record) {
    // When buying, landCost is a share of the price and is not added again: 300000 + 20000 + 10000
    // gives 330000.
    const std::int64_t value =
        record.goal == Goal::Buy
            ? counted(record.priceOrSiteCosts) + counted(record.renovationOrBuildCosts) +
                  counted(record.modernisationCosts)
            : counted(record.landCost) + counted(record.renovationOrBuildCosts);
    record.materialValue = saturatedInt32(value);
}

void updateTotalCosts(PropertyRecord& record) {
    std::int64_t sum = counted(record.materialValue) + counted(record.transferTax) +
                       counted(record.brokerFee) + counted(record.notaryFee) +
                       counted(record.otherCosts);
    // priceOrSiteCosts holds the site costs only when building; when buying it is the price,
    // already part of the material value.
    if (record.goal == Goal::Build)
        sum += counted(record.priceOrSiteCosts);
    record.totalCosts = saturatedInt32(sum);
}

void updateLendingValue(PropertyRecord& record) {
    // At the standard rate a material value of 400000 gives 8000 x 400000 / 10000 = 320000.
    record.lendingValue = applyRate(record.lendingRate, record.materialValue);
}

void updateUpkeepTotals(PropertyRecord& record) {
    std::int64_t sum = 0;
    for (UpkeepRow& row : record.upkeep) {
        // The sum adds the saturated row totals, so it agrees with the rows as stored.
        row.total = saturatedInt32(counted(row.count) * counted(row.amount));
        sum += row.total;
    }
    record.totalUpkeep = saturatedInt32(sum);
}

void clearRentedAreaWithoutRental(PropertyRecord& record) {
    if (record.rentalPlanned == 0)
        record.rentedArea = 0;
}

} // namespace domora

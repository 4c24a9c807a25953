#include "core/evaluations/tax_basis.h"

#include <algorithm>

#include "core/evaluations/evaluation_numbers.h"

namespace domora {

namespace {

// Modernisation under the development-area act is depreciated on its own up to this much.
const Real6 kModernisationLimit(40000);

void setShares(TaxBasis& b, const PropertyRecord& property) {
    const Real6 living = fieldValue(property.livingArea);
    // Without a living area nothing is rented or used as an office.
    if (!living.isZero()) {
        b.rentShare = fieldValue(property.rentedArea) / living;
        b.officeShare = fieldValue(property.studyArea) / living;
    }
    b.ownShare = Real6(1) - b.officeShare - b.rentShare;
    b.depreciationForm =
        b.rentShare > Real6(0.001) ? static_cast<std::uint8_t>(property.depreciationMethod) : 1;
}

void setBases(TaxBasis& b, const PersonRecord& person, const PropertyRecord& property) {
    if (b.isBuild) {
        b.buildingBase = fieldValue(property.renovationOrBuildCosts);
    } else {
        b.buildingBase =
            fieldValue(property.priceOrSiteCosts) + fieldValue(property.renovationOrBuildCosts);
        const Real6 modernisation = fieldValue(property.modernisationCosts);
        if (!property.developmentAreaAct) {
            b.buildingBase += modernisation;
        } else if (modernisation > kModernisationLimit) {
            b.modernisationBase = kModernisationLimit;
            b.buildingBase += modernisation - kModernisationLimit;
        } else {
            b.modernisationBase = modernisation;
        }
    }

    const std::int32_t landCost = property.landCost;
    if (landCost == kNotGiven) {
        // No land value: a fifth of the cost is taken as the land.
        const Real6 whole = b.buildingBase;
        b.buildingBase = whole / Real6(5) * Real6(4);
        b.landValue = whole - b.buildingBase;
    } else if (landCost == 0) {
        b.landValue = fieldValue(person.landOwned);
    } else {
        b.landValue = Real6(landCost);
        // A purchase price holds the land.
        if (!b.isBuild)
            b.buildingBase -= b.landValue;
    }
}

void setSubsidyBase(TaxBasis& b, const PropertyRecord& property) {
    Real6 base = (b.landValue / Real6(2) + b.buildingBase) * b.ownShare;
    const std::int64_t purchase = monthNumberOf(property.purchaseDate);
    const std::int64_t acquisition = monthNumberOf(b.acquisitionDate);
    if (!b.isBuild && purchase > monthNumber(12, 1993) &&
        yearOf(property.completionDate) + 2 < yearOf(property.purchaseDate)) {
        base = std::min(base, Real6(150000));
    } else if (acquisition < monthNumber(1, 1987)) {
        base = Real6();
    } else if (acquisition < monthNumber(1, 1991)) {
        base = std::min(base, Real6(300000));
    } else {
        base = std::min(base, Real6(330000));
    }
    b.subsidyBase = base;
}

Real6 churchTaxRate(const PersonRecord& person) {
    if (person.buyer.familyStatus == FamilyStatus::MarriedTwoEarners)
        return (fieldValue(person.buyer.churchTaxRate) + fieldValue(person.coBuyer.churchTaxRate)) /
               Real6(2);
    return fieldValue(person.buyer.churchTaxRate);
}

void warn(UserDialogue& dialogue, std::string_view text) {
    dialogue.message(text, kTaxWarningCaption, Buttons::Ok, Icon::Exclamation);
}

} // namespace

TaxBasis PrepareTaxBasis(const PersonRecord& person, const PropertyRecord& property,
                         const ScheduleSet& schedules, UserDialogue& dialogue) {
    TaxBasis b;
    setShares(b, property);
    b.isBuild = property.goal == Goal::Build;
    b.isNewBuilding = b.isBuild || yearOf(property.purchaseDate) == yearOf(property.completionDate);

    const std::int64_t start = monthNumberOf(schedules.FinancingStart());
    if (!b.isBuild && start < monthNumberOf(property.purchaseDate))
        warn(dialogue, kStartBeforePurchaseWarning);
    if (b.isBuild && person.landOwned > 0 && person.landOwned != property.landCost)
        warn(dialogue, kLandValueWarning);

    b.completionDate = property.completionDate;
    b.acquisitionDate = b.isBuild ? property.completionDate : property.purchaseDate;
    b.specialDepreciationActive =
        property.specialDepreciation && monthNumberOf(b.acquisitionDate) < monthNumber(1, 1998);

    setBases(b, person, property);
    setSubsidyBase(b, property);

    b.moveInDate = property.moveInDate;
    b.moveInYearIndex =
        static_cast<std::int16_t>(yearOf(property.moveInDate) - calendarYearOf(start));
    b.churchTaxFactor = Real6(1) + churchTaxRate(person) / Real6(10000);
    b.interestCarryOver = Real6();
    return b;
}

} // namespace domora

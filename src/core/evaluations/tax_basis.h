#pragma once
// The quantities derived once from the picked household, property and financing before the
// tax values of the years are computed. Every evaluation prepares it when it opens.

#include <cstdint>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/base/month_date.h"
#include "core/base/real6.h"
#include "core/credit/schedule_set.h"
#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora {

inline constexpr std::string_view kTaxWarningCaption = "Achtung";
inline constexpr std::string_view kStartBeforePurchaseWarning =
    "Der Finanzierungsbeginn liegt vor dem Kaufdatum.";
inline constexpr std::string_view kLandValueWarning =
    "Der Wert des als Eigenkapital angegebenen vorhandenen Grundstücks und der Wert des zu "
    "bebauenden Grundstücks stimmen nicht überein.";

struct TaxBasis {
    Real6 rentShare;   // rented area / living area
    Real6 officeShare; // study area / living area
    Real6 ownShare;    // the rest, lived in by the household
    // 0..3: the property's depreciation method when part of it is rented, else 1 (2 %).
    std::uint8_t depreciationForm = 1;
    bool isBuild = false;
    bool isNewBuilding = false; // built, or bought in the year of its completion
    MonthDate completionDate;
    MonthDate moveInDate;
    MonthDate acquisitionDate; // buying: the purchase; building: the completion
    bool specialDepreciationActive = false;
    Real6 buildingBase; // depreciable building cost
    Real6 landValue;
    Real6 modernisationBase; // development-area modernisation, at most 40,000 DM
    Real6 subsidyBase;       // base of the basic subsidy after the caps
    // Year of the move-in minus the financing start year.
    std::int16_t moveInYearIndex = 0;
    Real6 churchTaxFactor{1};
    // What the move-in year left of the 12,000 DM interest-deduction cap; written while the
    // years are evaluated (in ascending order, the move-in year before the fourth year).
    Real6 interestCarryOver;
};

// The basis of the picked records and the schedules of the picked financing. Warns (caption
// "Achtung") when a purchase is financed before it is made and when the land given as equity
// differs from the land to be built on; the computation goes on after either.
TaxBasis PrepareTaxBasis(const PersonRecord& person, const PropertyRecord& property,
                         const ScheduleSet& schedules, UserDialogue& dialogue);

// What the tax values of a year are computed from. The records and the schedules are read
// only; evaluating the years writes the carry-over of the basis.
struct TaxInputs {
    const PersonRecord& person;
    const PropertyRecord& property;
    const ScheduleSet& schedules;
    TaxBasis& basis;
};

} // namespace domora

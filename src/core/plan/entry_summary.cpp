#include "core/plan/entry_summary.h"

#include <cstdio>

#include "core/base/notation.h"
#include "core/plan/property_wizard.h"

namespace domora {

namespace {

// Whole DM or m² with thousands dots; a value that is not given (negative) shows nothing.
std::string amountText(std::int32_t value) {
    return value < 0 ? std::string() : formatNumber(value, 0);
}

PartySummary partyOf(const PersonData& p) {
    PartySummary s;
    s.name = p.firstName.text() + " " + p.surname.text();
    s.street = p.street.text();
    // The postcode as plain digits, nothing when not given; two blanks before the city.
    s.place = (p.postcode >= 0 ? std::to_string(p.postcode.value()) : std::string()) + "  " +
              p.city.text();
    return s;
}

} // namespace

PersonSummary summarizePerson(const PersonRecord& record) {
    PersonSummary s;
    s.buyer = partyOf(record.buyer);
    if (record.buyer.familyStatus != FamilyStatus::Single)
        s.coBuyer = partyOf(record.coBuyer);
    s.income = amountText(record.totalIncome);
    s.expenses = amountText(record.totalExpenses);
    s.equity = amountText(record.totalEquity);
    return s;
}

PropertySummary summarizeProperty(const PropertyRecord& record) {
    PropertySummary s;
    s.objectCaption = record.goal == Goal::Buy ? "Kaufobjekt:" : "Bauobjekt:";
    s.type = std::string(propertyTypeText(record.propertyType));
    s.street = record.street.text();
    char postcode[16] = "     ";
    if (record.postcode >= 0)
        std::snprintf(postcode, sizeof postcode, "%5d", static_cast<int>(record.postcode));
    s.place = std::string(postcode) + " " + record.city.text();
    s.completion = formatDate(record.completionDate, DateForm::MonthYear4);
    s.moveIn = formatDate(record.moveInDate, DateForm::MonthYear4);
    s.plotArea = amountText(record.plotArea);
    s.livingArea = amountText(record.livingArea);
    s.totalCosts = amountText(record.totalCosts);
    s.lendingValue = amountText(record.lendingValue);
    return s;
}

} // namespace domora

#pragma once
// What the person and property entry views show of the area's current record, as texts:
// the window only places them.

#include <optional>
#include <string>

#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora {

// Name, street and "postcode  city" of one person.
struct PartySummary {
    std::string name;
    std::string street;
    std::string place;
};

struct PersonSummary {
    PartySummary buyer;
    std::optional<PartySummary> coBuyer; // when the buyer is married
    // DM per year and DM, with thousands dots; empty when not given.
    std::string income;
    std::string expenses;
    std::string equity;
};

PersonSummary summarizePerson(const PersonRecord& record);

struct PropertySummary {
    std::string objectCaption; // "Kaufobjekt:" or "Bauobjekt:"
    std::string type;          // "Eigentumswohnung", ...
    std::string street;
    std::string place; // the postcode in five characters, a blank, the city
    // Month/year; empty when not given.
    std::string completion;
    std::string moveIn;
    // m² and DM with thousands dots; empty when not given.
    std::string plotArea;
    std::string livingArea;
    std::string totalCosts;
    std::string lendingValue;
};

PropertySummary summarizeProperty(const PropertyRecord& record);

} // namespace domora

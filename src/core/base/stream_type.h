#pragma once
// The type ids of the objects in the data files (plan files and the other typed streams).

#include <cstdint>

namespace domora {

enum class StreamType : std::uint16_t {
    None = 0,
    ObjectList = 50,      // a plain object list: the id that writers write
    OldObjectList = 1600, // the same list body, accepted when reading
    PersonRecord = 1610,
    LegacyPropertyRecord = 1620, // read only
    PropertyRecord = 1621,
    CreditList = 1630,
    MortgageCredit = 1631,
    BuildingSavingsCredit = 1632,
    LifeInsuranceCredit = 1633,
    PlanEntry = 1700,
    // The lenders' conditions file.
    MortgageCondition = 2000,
    MortgageConditionsByName = 2001,
    MortgageConditionsByRate = 2002,
    BuildingSocietyCondition = 2003,
    BuildingSocietyConditions = 2004,
    LifeInsuranceCondition = 2005,
    LifeInsuranceConditions = 2006,
    // The old comparison objects, the regional price table and the valuation catalog.
    ComparisonObject = 3000,
    ComparisonList = 3001,
    RegionalPriceRecord = 3037,
    RegionalPricesByState = 3038,
    RegionalPricesByCity = 3039,
    ValuationObject = 3040,
    ValuationCatalog = 3041,
    ModemEntry = 7056,
    SpeedDialEntry = 28758,
};

} // namespace domora

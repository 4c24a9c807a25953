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
    ModemEntry = 7056,
};

} // namespace domora

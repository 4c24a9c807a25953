#pragma once
// What a slot of a financing holds. A fixed or variable rate is a flag of the mortgage,
// not a kind of its own.

#include <cstdint>

namespace domora {

enum class CreditKind : std::uint8_t {
    Empty = 0,
    Mortgage = 1,        // "Hypothekendarlehen"
    BuildingSavings = 2, // "Bauspardarlehen"
    LifeInsurance = 3,   // "Lebensversicherungsdarlehen"
};

} // namespace domora

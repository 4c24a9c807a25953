#pragma once
// Conversions from record fields to the header values of a schedule.

#include <cstdint>
#include <string>

#include "core/base/amount.h"
#include "core/base/real6.h"
#include "core/base/rounding.h"
#include "core/credit/schedule_steps.h"

namespace domora {

// Exact for every sum or difference of two record fields. A value of 32 bits, as every
// field is, converts without the rounding.
inline Real6 realOf(std::int64_t value) {
    if (value == static_cast<std::int32_t>(value))
        return Real6(static_cast<std::int32_t>(value));
    return Real6(static_cast<double>(value));
}

// A field given in hundredths (of a percent), as a real.
inline Real6 hundredthsOf(std::int32_t field) {
    return realOf(counted(field)) / Real6(100);
}

// A count of months or years as it enters the schedule.
inline std::int32_t countedInt32(std::int32_t field) {
    return field == kNotGiven ? 0 : field;
}

// Header amounts that are booked as whole DM: nearest, an exact half to the even neighbour.
inline Real6 wholeDm(Real6 amount) {
    return Real6(roundHalfEven(amount.toDouble()));
}

// L / 10000 x (10000 - payoutRate): the disagio of a loan amount L paid out at a rate.
inline Real6 disagioOf(std::int32_t loanAmount, std::int32_t payoutRate) {
    return wholeDm(realOf(loanAmount) / Real6(10000) * realOf(10000 - counted(payoutRate)));
}

// A period as one byte of the settlement code.
inline std::int32_t periodByte(std::int32_t period) {
    return countedInt32(period) & 0xFF;
}

// x / 100 / 12: the monthly part of a yearly percentage (x = amount times rate in percent).
inline Real6 perMonthOfPercent(Real6 x) {
    return x / FixedDivisor(100) / FixedDivisor(12);
}
// x / 10000 / 12: the same for a rate in hundredths of a percent.
inline Real6 perMonthOfHundredths(Real6 x) {
    return x / FixedDivisor(10000) / FixedDivisor(12);
}

inline std::string slotTitle(int slot) {
    return std::to_string(slot);
}

} // namespace domora

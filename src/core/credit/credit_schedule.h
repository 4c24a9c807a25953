#pragma once
// The payment schedule of one credit (or the sum of all credits of a financing): header values,
// month series indexed by months since the financing start, yearly series indexed by calendar
// year minus the financing start's year, and summary values. Amounts are DM, rates percent.

#include <array>
#include <cstdint>
#include <string>

#include "core/base/month_date.h"
#include "core/base/real6.h"

namespace domora {

// Month indexes run 0..480 (forty years and the month after), year indexes 0..41.
inline constexpr int kLastMonthIndex = 480;
inline constexpr int kMonthIndexCount = kLastMonthIndex + 1;
inline constexpr int kYearIndexCount = 42;
// A schedule's `durationMonths` never exceeds this.
inline constexpr int kMaxDurationMonths = 479;

using MonthSeries = std::array<Real6, kMonthIndexCount>;
using YearSeries = std::array<Real6, kYearIndexCount>;

// Byte 3 of `settlementCode`.
enum class ScheduleKind : std::uint8_t {
    FixedRateMortgage = 1,
    VariableRateMortgage = 2,
    BuildingSavings = 3,
    LifeInsurance = 4,
};

// Everything of a schedule but its month and year series. A new schedule starts from these
// as they are here; the computations write every entry of the series themselves.
struct ScheduleFigures {
    std::string title; // the slot number as text, "1".."6"; empty for the sum
    Real6 loanAmount;
    Real6 oneTimeCosts; // booked in the first month
    Real6 disagio;
    Real6 instalment;   // per month, without `monthlyExtra`
    Real6 monthlyExtra; // insurance premium or life-insurance contribution per month
    Real6 repaymentRate;
    Real6 repaymentAfterFixed; // carried for the readers, not used by the engine
    Real6 nominalRate;
    Real6 rateAfterFixed;
    Real6 currentRate;
    std::int32_t fixedRateMonths = 0;
    std::int32_t durationMonths = 0;
    MonthDate startMonth{0};
    // Byte 3 the kind; bytes 0-2 periods or the slot number, see the header builders.
    std::int32_t settlementCode = 0;
    std::int32_t slotIndex = 0; // 1..6 in the credit list; 0 for the sum

    Real6 maxYearPayment;
    Real6 maxYearRepayment;
    Real6 maxYearInterest;

    Real6 totalPayment; // one-time costs included
    Real6 avgPayment;   // without one-time costs
    Real6 maxPayment;
    Real6 totalRepayment;
    Real6 avgRepayment;
    Real6 maxRepayment;
    Real6 totalInterest;
    Real6 avgInterest;
    Real6 maxInterest;
    Real6 maxRepaymentPlusInterest;
    Real6 maxResidualDebt;
};

// The figures and the series: months since the financing start, calendar years since its
// year.
struct CreditSchedule : ScheduleFigures {
    MonthSeries payment;
    MonthSeries repayment;
    MonthSeries interest;
    MonthSeries cumulativePayment;
    MonthSeries residualDebt; // at the beginning of the month

    YearSeries yearPayment;
    YearSeries yearRepayment;
    YearSeries yearInterest;
};

constexpr std::int32_t settlementCodeOf(ScheduleKind kind, std::int32_t low24) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(kind) << 24) |
                                     (static_cast<std::uint32_t>(low24) & 0xFFFFFFu));
}
// The kind byte as it stands; it need not be one of the four kinds.
constexpr int scheduleKindByte(std::int32_t settlementCode) {
    return static_cast<int>((static_cast<std::uint32_t>(settlementCode) >> 24) & 0xFFu);
}
// Byte n (0..2) of the code: the periods of a fixed-rate mortgage (repayment, interest,
// instalment) or of a life-insurance loan (bytes 1 and 2, instalment).
constexpr int settlementCodeByte(std::int32_t settlementCode, int n) {
    return static_cast<int>((static_cast<std::uint32_t>(settlementCode) >> (8 * n)) & 0xFFu);
}

} // namespace domora

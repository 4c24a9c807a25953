#pragma once
// The effective annual rate of a credit by the price-quotation rules: the rate at which the
// payout, the instalments of the fixed-rate period and the residual debt at its end balance;
// and the two inverses that find the nominal rate or the payout rate for a wanted effective
// rate. Every step runs in Real6, so the figures are those of the 6-byte computation.
//
// Inputs are in the stored units of the credit records: rates in hundredths of a percent,
// months, periods in months between settlements (1, 3 or 12). A field that is not given (-1)
// counts as 0.

#include <cstdint>
#include <string_view>

#include "core/base/real6.h"

namespace domora {

// The settlement scheme of a credit, as its record stores it.
struct RateTerms {
    std::int32_t repayment = 0;        // initial repayment, 0.01 % per year; 0 for life insurance
    std::int32_t fixedMonths = 0;      // length of the fixed-rate period
    std::int32_t instalmentPeriod = 1; // months between instalments
    std::int32_t repaymentPeriod = 1;  // months between repayment settlements
    std::int32_t interestPeriod = 1;   // months between interest settlements
};

enum class RateError {
    None,
    InvalidPeriod,         // a period other than 1, 3 or 12 months
    FixedMonthsOutOfRange, // below 0 or beyond the 480 months of the longest credit
    // Repayments settled more often than instalments are paid: the rate is undefined.
    RepaymentsMoreOftenThanInstalments,
};

// A short English description, for the command line.
std::string_view describe(RateError error);

struct RateResult {
    std::int32_t hundredths = 0; // the rate in 0.01 %; 0 with an error
    RateError error = RateError::None;
    bool ok() const { return error == RateError::None; }
};

inline constexpr std::int32_t kLongestFixedMonths = 480;

// What one effective-rate computation fixes before it searches.
struct EffectiveRateContext {
    int N = 12; // instalments per year
    int Y = 0;  // whole years of the fixed-rate period
    int M = 0;  // remaining months of it (0..11)
    Real6 i;    // nominal rate in percent
    Real6 t;    // initial repayment in percent per year
};

// The residual debt, in percent of the loan, at the end of the fixed-rate period for a payout
// of X percent, a trial annual rate r percent, the correction flag f (0 or 1) and m
// compounding periods per year (m > 0).
Real6 ResidualAtFixedEnd(const EffectiveRateContext& context, Real6 X, Real6 r, int f, int m);

// The effective rate in 0.01 %, nearest with ties to even; the search ends near 500 % for
// credits dearer than that.
RateResult EffectiveRateOf(std::int32_t payoutRate, std::int32_t nominalRate,
                           const RateTerms& terms);

// The nominal rate (0.01 %, searched in 0 to 200 %) whose effective rate is effectiveRate.
RateResult NominalRateFor(std::int32_t payoutRate, std::int32_t effectiveRate,
                          const RateTerms& terms);

// The payout rate (0.01 %, searched in 1 to 200 %) whose effective rate is effectiveRate.
RateResult PayoutRateFor(std::int32_t nominalRate, std::int32_t effectiveRate,
                         const RateTerms& terms);

// The payout rate that the true effective rate of a mortgage counts with: the fees and the
// other costs taken off as if they were disagio, payoutRate - (otherCosts * 10000 / loanAmount
// + feesRate) rounded to the nearest, ties to even; 0 for a loan of 0.
std::int32_t ReducedPayoutRate(std::int32_t payoutRate, std::int32_t loanAmount,
                               std::int32_t otherCosts, std::int32_t feesRate);

} // namespace domora

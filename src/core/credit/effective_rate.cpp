#include "core/credit/effective_rate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/rounding.h"

namespace domora {
namespace {

// Not given counts as 0.
std::int32_t given(std::int32_t v) {
    return v == -1 ? 0 : v;
}

bool isPeriod(std::int32_t months) {
    return months == 1 || months == 3 || months == 12;
}

// The bisections stop once the interval is at most this wide (percent).
const Real6 kTolerance(0.000005);
// The effective rate is searched in 0 to 500 %.
const Real6 kHighestEffective(500);

// The scheme of one credit: the context and how its own residual debt is compounded.
struct Scheme {
    EffectiveRateContext context;
    int f = 0; // correction flag: 1 when instalments and repayments fall together
    int m = 1; // compounding periods per year
    RateError error = RateError::None;
};

Scheme schemeOf(const RateTerms& terms) {
    Scheme s;
    const std::int32_t fixedMonths = given(terms.fixedMonths);
    if (!isPeriod(terms.instalmentPeriod) || !isPeriod(terms.repaymentPeriod) ||
        !isPeriod(terms.interestPeriod)) {
        s.error = RateError::InvalidPeriod;
        return s;
    }
    // A longer period would only make the powers below ever longer; no credit runs so long.
    if (fixedMonths < 0 || fixedMonths > kLongestFixedMonths) {
        s.error = RateError::FixedMonthsOutOfRange;
        return s;
    }
    const int N = 12 / terms.instalmentPeriod;
    const int R = 12 / terms.repaymentPeriod;
    const int Z = 12 / terms.interestPeriod;
    if (R > N) {
        s.error = RateError::RepaymentsMoreOftenThanInstalments;
        return s;
    }
    s.context.N = N;
    s.context.Y = fixedMonths / 12;
    s.context.M = fixedMonths % 12;
    s.context.t = Real6(given(terms.repayment)) / Real6(100);
    if (N == R) {
        s.f = 1;
        s.m = Z;
    } else {
        s.f = 0;
        s.m = N / R;
    }
    return s;
}

// q^n by repeated multiplication, each product a Real6.
Real6 power(Real6 q, int n) {
    Real6 p = 1;
    for (int k = 0; k < n; ++k)
        p *= q;
    return p;
}

// The residual debt of the credit itself: the full loan paid out, its own settlement scheme.
Real6 ownResidual(const EffectiveRateContext& context, int f, int m) {
    return ResidualAtFixedEnd(context, Real6(100), context.i, f, m);
}

// The effective rate in percent, unrounded: the annual rate at which a credit paid out at P
// and compounded once a year leaves the residual debt target.
Real6 rateLeaving(const EffectiveRateContext& context, Real6 P, Real6 target) {
    Real6 lo = 0;
    Real6 hi = kHighestEffective;
    while (hi - lo > kTolerance) {
        const Real6 mid = (lo + hi) / Real6(2);
        if (ResidualAtFixedEnd(context, P, mid, 1, 1) >= target)
            hi = mid;
        else
            lo = mid;
    }
    return (lo + hi) / Real6(2);
}

// The midpoint of the final interval in 0.01 %.
std::int32_t hundredthsOf(Real6 lo, Real6 hi) {
    const Real6 percent = (lo + hi) / Real6(2) * Real6(100);
    return toInt32HalfEven(percent.toDouble());
}

Real6 percentOf(std::int32_t hundredths) {
    return Real6(given(hundredths)) / Real6(100);
}

} // namespace

std::string_view describe(RateError error) {
    switch (error) {
    case RateError::None:
        return "no error";
    case RateError::InvalidPeriod:
        return "a period must be 1, 3 or 12 months";
    case RateError::FixedMonthsOutOfRange:
        return "the fixed-rate period must be 0 to 480 months";
    case RateError::RepaymentsMoreOftenThanInstalments:
        return "the effective rate is undefined when repayments are settled more often than "
               "instalments are paid";
    }
    return "unknown error";
}

Real6 ResidualAtFixedEnd(const EffectiveRateContext& c, Real6 X, Real6 r, int f, int m) {
    const int months = 12 * c.Y + c.M;
    if (r.isZero())
        return X - c.t * Real6(months) / Real6(c.N);

    const Real6 q = Real6(1) + r / Real6(100 * m);
    const int n = c.Y * m + c.M * m / 12;
    // Months left after the whole periods, and the instalments counted in them.
    const Real6 T = Real6(months) - Real6(12 * n) / Real6(m);
    const Real6 D(std::trunc((T * Real6(30) * Real6(c.N) / Real6(360) + Real6(1)).toDouble()));
    const Real6 F = Real6(1) + T * r / Real6(1200);
    const Real6 G =
        Real6(100) / r + Real6(f) * (Real6(1) / Real6(m) + Real6(1) / Real6(c.N)) / Real6(2);
    const Real6 qn = power(q, n);
    const Real6 it = c.i + c.t;
    const Real6 S = F * (X * qn - G * it * (qn - Real6(1)));
    const Real6 correction =
        Real6(1) + Real6(f) * r * ((Real6(1) - D) / Real6(c.N) + T / Real6(6)) / Real6(200);
    return S - D * it / Real6(c.N) * correction;
}

RateResult EffectiveRateOf(std::int32_t payoutRate, std::int32_t nominalRate,
                           const RateTerms& terms) {
    Scheme s = schemeOf(terms);
    if (s.error != RateError::None)
        return {0, s.error};
    s.context.i = percentOf(nominalRate);
    const Real6 e = rateLeaving(s.context, percentOf(payoutRate), ownResidual(s.context, s.f, s.m));
    return {toInt32HalfEven((e * Real6(100)).toDouble()), RateError::None};
}

RateResult NominalRateFor(std::int32_t payoutRate, std::int32_t effectiveRate,
                          const RateTerms& terms) {
    Scheme s = schemeOf(terms);
    if (s.error != RateError::None)
        return {0, s.error};
    const Real6 P = percentOf(payoutRate);
    const Real6 E = percentOf(effectiveRate);
    Real6 lo = 0;
    Real6 hi = 200;
    while (hi - lo > kTolerance) {
        const Real6 mid = (lo + hi) / Real6(2);
        s.context.i = mid;
        const Real6 target = ownResidual(s.context, s.f, s.m);
        Real6 e = rateLeaving(s.context, P, target);
        // At a nominal rate so high that the credit is repaid within the fixed-rate period its
        // residual debt is negative, and the search for the effective rate can fall to its
        // lower end. Such a credit is dearer than the search reaches, not cheap: counted at
        // 0 %, the first probe at 100 % would already send a ten-year credit's search to the
        // upper end.
        if (target < Real6(0) && e < kTolerance)
            e = kHighestEffective;
        if (e >= E)
            hi = mid;
        else
            lo = mid;
    }
    return {hundredthsOf(lo, hi), RateError::None};
}

RateResult PayoutRateFor(std::int32_t nominalRate, std::int32_t effectiveRate,
                         const RateTerms& terms) {
    Scheme s = schemeOf(terms);
    if (s.error != RateError::None)
        return {0, s.error};
    s.context.i = percentOf(nominalRate);
    const Real6 E = percentOf(effectiveRate);
    const Real6 target = ownResidual(s.context, s.f, s.m);
    Real6 lo = 1;
    Real6 hi = 200;
    while (hi - lo > kTolerance) {
        const Real6 mid = (lo + hi) / Real6(2);
        if (E >= rateLeaving(s.context, mid, target))
            hi = mid;
        else
            lo = mid;
    }
    return {hundredthsOf(lo, hi), RateError::None};
}

std::int32_t ReducedPayoutRate(std::int32_t payoutRate, std::int32_t loanAmount,
                               std::int32_t otherCosts, std::int32_t feesRate) {
    const std::int64_t loan = given(loanAmount);
    if (loan == 0)
        return 0;
    // (otherCosts + x * feesRate) / x with x = loan / 10000, exactly.
    const std::int64_t costs =
        divideHalfEven(std::int64_t{given(otherCosts)} * 10000 + loan * given(feesRate), loan);
    const std::int64_t reduced = std::int64_t{given(payoutRate)} - costs;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(reduced, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace domora

#pragma once
// The 6-byte real of the computations. Layout of the bytes:
//   byte 0        exponent e, biased by 129; e = 0 means zero whatever the other bytes hold
//   bytes 1-4     fraction bits 0-31, least significant byte first
//   byte 5        bits 0-6 fraction bits 32-38, bit 7 the sign
// value = (-1)^s * (1 + f / 2^39) * 2^(e - 129).
//
// Every Real6 value is exactly a double (40 significant bits, exponents -128 to 126), so the
// value is held as a double that always lies on the Real6 grid. Each arithmetic result is
// rounded to the nearest Real6, an exact half to the even neighbour, from the exact result;
// so engines that compute in Real6 give the figures of the 6-byte format.
//
// Why rounding the double result is correct: the double result s is the exact result x
// rounded to 53 bits. The midpoints between neighbouring Real6 values have 41 significant
// bits, so they are doubles themselves, and rounding to the nearest double is monotone:
// unless s is itself such a midpoint, x and s lie on the same side of every midpoint and
// round to the same Real6. When s is a midpoint, the sign of the rounding error x - s
// decides; it is exact and cheap to get (TwoSum for + and -, fma for * and /), and it is
// computed only in that rare case. An error of 0 means x is the midpoint: ties to even.
//
// Range: a result whose magnitude is below 2^-128 after rounding becomes 0; a result beyond
// the largest magnitude (just under 2^127) saturates to the largest magnitude with its sign,
// and so does a non-zero value divided by zero (0 / 0 gives 0, as does a NaN given to the
// double constructor). Engines that can meet these cases check their operands first; the
// saturation only keeps the arithmetic total.

#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <span>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace domora {

// A divisor that the engines divide by month after month (100, 12, 10000). The quotient
// comes from a product with the divisor's reciprocal, a few times cheaper than a division,
// and is still the exact quotient rounded (see Real6's operator/ for it).
class FixedDivisor {
public:
    // divisor is not 0.
    constexpr explicit FixedDivisor(std::int32_t divisor)
        : divisor_(divisor), reciprocal_(1.0 / divisor) {}

    constexpr double divisor() const { return divisor_; }
    constexpr double reciprocal() const { return reciprocal_; }

private:
    double divisor_;
    double reciprocal_;
};

class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real6() = default;
    // Integers of up to 32 bits are exact in 40 significant bits.
    template <std::integral T>
    requires(sizeof(T) <= 4) constexpr Real6(T value) : value_(static_cast<double>(value)) {}
    // The nearest Real6 to x.
    explicit Real6(double x) : value_(rounded(x, [] { return 0.0; })) {}

    static Real6 fromBytes(const Bytes& bytes);
    Bytes toBytes() const;

    constexpr double toDouble() const { return value_; }
    // On the bits: a compare with 0.0 would also test for NaN, which a Real6 never holds.
    constexpr bool isZero() const { return std::bit_cast<std::uint64_t>(value_) << 1 == 0; }

    // Just under 2^127, and 2^-128.
    static Real6 largest();
    static Real6 smallest();

    friend Real6 operator+(Real6 a, Real6 b) {
        const double x = a.value_;
        const double y = b.value_;
        const double s = x + y;
        return exact(rounded(s, [=] {
            const double yy = s - x;
            const double xx = s - yy;
            return (x - xx) + (y - yy);
        }));
    }
    // a + (-b), without making -0 of a zero b into 0 first: x + -0 and x + 0 are alike.
    friend Real6 operator-(Real6 a, Real6 b) {
        const double x = a.value_;
        const double y = -b.value_;
        const double s = x + y;
        return exact(rounded(s, [=] {
            const double yy = s - x;
            const double xx = s - yy;
            return (x - xx) + (y - yy);
        }));
    }
    friend Real6 operator*(Real6 a, Real6 b) {
        const double x = a.value_;
        const double y = b.value_;
        const double p = x * y;
        return exact(rounded(p, [=] { return std::fma(x, y, -p); }));
    }
    friend Real6 operator/(Real6 a, Real6 b) {
        const double x = a.value_;
        const double y = b.value_;
        const double q = x / y;
        // x / y = q + r / y with the exact remainder r; only its sign matters here.
        return exact(rounded(q, [=] {
            const double r = std::fma(-q, y, x);
            return y > 0 ? r : -r;
        }));
    }
    friend Real6 operator/(Real6 a, FixedDivisor d) {
        // The reciprocal is off by at most 2^-53 of its value, one ulp of p at most, and
        // rounding the product adds half an ulp: p lies within 1.5 ulps of the exact
        // quotient. Unless p lies within a few ulps of a midpoint (three, to spare), the
        // exact quotient lies on the same side of it and rounds to the same Real6; there,
        // and out of the range, the division decides.
        const double p = a.value_ * d.reciprocal();
        const std::uint64_t up = std::bit_cast<std::uint64_t>(p) + kHalf;
        if (((up + kNearMidpoint) & kDropped) <= 2 * kNearMidpoint || exponentOutOfRange(up))
            [[unlikely]]
            return a / exact(d.divisor());
        return exact(cut(p));
    }
    // This times a count below 2^13 (of months, say), as operator* rounds it. The double
    // product is exact, so a product on a midpoint is an exact tie: it goes to the even
    // neighbour without the branch that operator* takes there, and a count like 3 puts every
    // other product on a midpoint.
    Real6 timesCount(std::uint32_t count) const {
        const double p = value_ * static_cast<double>(count);
        const std::uint64_t up = std::bit_cast<std::uint64_t>(p) + kHalf;
        if (exponentOutOfRange(up)) [[unlikely]]
            return exact(outOfRange(p, tieToEven(p)));
        return exact(std::bit_cast<double>(tieToEven(p)));
    }
    constexpr Real6 operator-() const { return exact(value_ == 0.0 ? 0.0 : -value_); }
    constexpr Real6 operator+() const { return *this; }

    Real6& operator+=(Real6 b) { return *this = *this + b; }
    Real6& operator-=(Real6 b) { return *this = *this - b; }
    Real6& operator*=(Real6 b) { return *this = *this * b; }
    Real6& operator/=(Real6 b) { return *this = *this / b; }

    // sums[i] = the sum of terms[0][i], terms[1][i], ... added in that order (at least one
    // series of terms, each as long as sums), each addition rounded as operator+ rounds it;
    // four at a time where the vector registers allow. sums may be one of the series of terms.
    static void sumSeries(std::span<Real6> sums, std::span<const Real6* const> terms);
    // The largest of least and the values, as larger() picks it.
    static Real6 largestOf(std::span<const Real6> values, Real6 least);
    // The largest of least and every a[i] + b[i] (b as long as a) as operator+ rounds it.
    // Rounding never changes the order of two sums, so the largest double sum tells which
    // to round; the sums are added up exactly one by one only where that double sum lies on
    // a midpoint.
    static Real6 largestSumOf(std::span<const Real6> a, std::span<const Real6> b, Real6 least);
    // sums[i] += each of the run values[i * runLength .. i * runLength + runLength - 1] in
    // turn (values holds sums.size() runs), each addition rounded as operator+ rounds it;
    // four runs side by side where the vector registers allow and runLength is a multiple
    // of 4.
    static void addRuns(std::span<Real6> sums, std::span<const Real6> values,
                        std::size_t runLength);

    // The larger of a and b, as std::max(a, b) gives it; a Real6 holds no NaN and no -0, so
    // this compiles to the one instruction that compares and picks.
    friend Real6 larger(Real6 a, Real6 b) {
        return exact(b.value_ > a.value_ ? b.value_ : a.value_);
    }

    friend constexpr bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Real6 a, Real6 b) {
        return a.value_ <=> b.value_;
    }

private:
    static constexpr int kDroppedBits = 52 - 39;
    static constexpr std::uint64_t kDropped = (std::uint64_t{1} << kDroppedBits) - 1;
    static constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
    static constexpr std::uint64_t kUlp = std::uint64_t{1} << kDroppedBits;
    // Ulps of a product with a reciprocal off a midpoint below which the division decides.
    static constexpr std::uint64_t kNearMidpoint = 3;
    // Biased double exponents of the Real6 range: 2^-128 to 2^126.
    static constexpr std::uint64_t kMinExponent = 1023 - 128;
    static constexpr std::uint64_t kMaxExponent = 1023 + 126;

    static constexpr Real6 exact(double x) {
        Real6 r;
        r.value_ = x;
        return r;
    }

    // The Real6 nearest to the exact value s + e, where s is a double result and e its
    // rounding error, given by excess() (asked only when s lies exactly on a midpoint).
    template <class Excess> static double rounded(double s, Excess excess) {
        // Adding half a Real6 ulp and cutting is rounding to the nearest, except on a
        // midpoint; a carry into the exponent is the right result, and no finite value
        // reaches the sign.
        const std::uint64_t up = std::bit_cast<std::uint64_t>(s) + kHalf;
        if (onMidpoint(up) || exponentOutOfRange(up)) [[unlikely]] {
            if (onMidpoint(up))
                return inRange(s, tie(s, up - kUlp, excess()));
            return outOfRange(s, up & ~kDropped);
        }
        return cut(s);
    }
    // s rounded to the nearest Real6 by adding half an ulp and cutting, for an s that lies on
    // no midpoint and rounds into the range.
    static double cut(double s) {
#if defined(__x86_64__)
        // Computed where the value lives: the checks run beside it instead of moving the
        // value to the integer registers and back.
#if defined(__clang__)
        // Clang sees that only the low lane counts and clears none.
        const __m128d lanes = _mm_set_sd(s);
#else
        // GCC would clear the lane above first; the empty asm takes the register of s as a
        // vector as it stands. The lane above is no part of the result.
        __m128d lanes;
        asm("" : "=x"(lanes) : "0"(s));
#endif
        __m128i v = _mm_castpd_si128(lanes);
        v = _mm_add_epi64(v, _mm_cvtsi64_si128(static_cast<long long>(kHalf)));
        v = _mm_and_si128(v, _mm_cvtsi64_si128(static_cast<long long>(~kDropped)));
        return _mm_cvtsd_f64(_mm_castsi128_pd(v));
#else
        return std::bit_cast<double>((std::bit_cast<std::uint64_t>(s) + kHalf) & ~kDropped);
#endif
    }
    // The bits of an exact s rounded to the nearest Real6, a tie to the even neighbour: half
    // an ulp less one up, one more when the last kept bit is odd, and cut.
    static std::uint64_t tieToEven(double s) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
        return (bits + (kHalf - 1) + ((bits >> kDroppedBits) & 1)) & ~kDropped;
    }
    // up holds the bits of s plus half a Real6 ulp: its dropped bits are 0 exactly when s
    // lies on a midpoint.
    static bool onMidpoint(std::uint64_t up) {
        return (up & kDropped) == 0;
    }
    // The bits of s cut to 40 significant bits are truncated; s lies halfway above them.
    static std::uint64_t tie(double s, std::uint64_t truncated, double excess) {
        const bool up = excess == 0.0 ? (truncated & kUlp) != 0 : (excess > 0.0) == (s > 0.0);
        return up ? truncated + kUlp : truncated;
    }
    // The exponent without the sign, tested with one unsigned comparison; 32-bit constants
    // fit into the instructions.
    static bool exponentOutOfRange(std::uint64_t bits) {
        const auto exponent = static_cast<std::uint32_t>((bits << 1) >> 53);
        return exponent - kMinExponent > kMaxExponent - kMinExponent;
    }
    static double inRange(double s, std::uint64_t result) {
        return exponentOutOfRange(result) ? outOfRange(s, result) : std::bit_cast<double>(result);
    }
#if defined(__x86_64__)
    // sumSeries from sums[i] on, four at a time while four are left; i is moved on.
    static void sumSeriesFourAtATime(std::span<Real6> sums, std::span<const Real6* const> terms,
                                     std::size_t& i);
    // The four-lane addition that these use.
    struct FourLanes;
    // addRuns from sums[i] on, four runs at a time while four are left; i is moved on.
    static void addRunsFourAtATime(std::span<Real6> sums, std::span<const Real6> values,
                                   std::size_t runLength, std::size_t& i);
#endif
    // Zero, NaN, underflow and overflow; result holds the bits of s rounded.
    static double outOfRange(double s, std::uint64_t result);

    double value_ = 0.0;
};

inline Real6 abs(Real6 x) {
    return x < Real6() ? -x : x;
}

} // namespace domora

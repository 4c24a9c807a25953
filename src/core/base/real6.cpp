#include "core/base/real6.h"

#include <algorithm>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace domora {
namespace {

constexpr int kExponentBias = 129;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
constexpr std::uint64_t kDoubleMantissaMask = (std::uint64_t{1} << 52) - 1;

double fromParts(bool negative, unsigned exponentByte, std::uint64_t fraction) {
    const std::uint64_t doubleExponent = exponentByte - kExponentBias + 1023;
    const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | (doubleExponent << 52) |
                               ((fraction & kFractionMask) << (52 - 39));
    return std::bit_cast<double>(bits);
}

#if defined(__x86_64__)
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

Real6 Real6::fromBytes(const Bytes& bytes) {
    if (bytes[0] == 0)
        return Real6();
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[i];
    fraction |= std::uint64_t{bytes[5] & 0x7Fu} << 32;
    return exact(fromParts((bytes[5] & 0x80) != 0, bytes[0], fraction));
}

Real6::Bytes Real6::toBytes() const {
    Bytes out{};
    if (value_ == 0.0)
        return out;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value_);
    const std::uint64_t doubleExponent = (bits >> 52) & 0x7FF;
    const std::uint64_t fraction = (bits & kDoubleMantissaMask) >> (52 - 39);
    out[0] = static_cast<std::uint8_t>(doubleExponent - 1023 + kExponentBias);
    for (int i = 1; i <= 4; ++i)
        out[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    out[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | ((bits >> 63) << 7));
    return out;
}

Real6 Real6::largest() {
    return exact(fromParts(false, 255, kFractionMask));
}
Real6 Real6::smallest() {
    return exact(fromParts(false, 1, 0));
}

#if defined(__x86_64__)
// A sum is a chain of additions that wait for one another, and the processor holds too few
// waiting vector operations to reach the next chain by itself: the loops below take several
// chains side by side in the order of the instructions. Runs go two by two, so that the
// forty whole years of a schedule come out even.
constexpr int kSeriesChains = 3;
constexpr int kRunChains = 2;

// One value of each of four runs, from four values of each loaded as the rows of a 4 x 4
// block and turned into its columns.
struct RunBlock {
    RunBlock() = default;
    __attribute__((target("avx2"))) RunBlock(const double* run, std::size_t runLength) {
        const __m256d r0 = _mm256_loadu_pd(run);
        const __m256d r1 = _mm256_loadu_pd(run + runLength);
        const __m256d r2 = _mm256_loadu_pd(run + 2 * runLength);
        const __m256d r3 = _mm256_loadu_pd(run + 3 * runLength);
        const __m256d even01 = _mm256_unpacklo_pd(r0, r1);
        const __m256d odd01 = _mm256_unpackhi_pd(r0, r1);
        const __m256d even23 = _mm256_unpacklo_pd(r2, r3);
        const __m256d odd23 = _mm256_unpackhi_pd(r2, r3);
        column[0] = _mm256_permute2f128_pd(even01, even23, 0x20);
        column[1] = _mm256_permute2f128_pd(odd01, odd23, 0x20);
        column[2] = _mm256_permute2f128_pd(even01, even23, 0x31);
        column[3] = _mm256_permute2f128_pd(odd01, odd23, 0x31);
    }
    __m256d column[4];
};

// Sums four at a time. Sums of values of like size often land exactly on a midpoint, so
// ties are no rare case: where the double sum is exact, rounding its bits to the nearest,
// ties to even, is the result. A tie of an inexact double sum, and a result out of the range,
// go through operator+; a sum of 0 cuts to 0 (and no sum of two Real6 values is -0).
struct Real6::FourLanes {
    // What a chain of four-lane sums leaves to check at its end: the ties whose double sum
    // was not exact, and the lowest and highest exponent of the sums. The exponents sit in
    // the upper half of each lane; the lowest is kept less one, so that a sum of 0 (exponent
    // field 0) wraps to the largest number and never counts as low.
    struct Marks {
        __attribute__((target("avx2"))) Marks()
            : inexactTies(_mm256_setzero_si256()), lowestLessOne(_mm256_set1_epi32(-1)),
              highest(_mm256_setzero_si256()) {}

        __m256i inexactTies;
        __m256i lowestLessOne;
        __m256i highest;

        // Whether a lane needs operator+ itself.
        __attribute__((target("avx2"))) bool any() const {
            const __m256i tooHigh =
                _mm256_cmpgt_epi32(highest, _mm256_set1_epi32(int(kMaxExponent << 20)));
            const __m256i lowBound = _mm256_set1_epi32(int((kMinExponent << 20) - 1));
            const __m256i highEnough =
                _mm256_cmpeq_epi32(_mm256_max_epu32(lowestLessOne, lowBound), lowestLessOne);
            return !_mm256_testz_si256(_mm256_or_si256(inexactTies, tooHigh),
                                       _mm256_set1_epi32(-1)) ||
                   _mm256_movemask_epi8(highEnough) != -1;
        }
    };

    // a + b in each lane as operator+ rounds it, for every lane that needs no more; what
    // would make a lane need operator+ itself goes into marks, so that a chain of sums is
    // checked once at its end.
    __attribute__((target("avx2"))) static __m256d addMarking(__m256d a, __m256d b, Marks& marks) {
        // Few constants, so that they stay in registers beside several chains of sums.
        const __m256i half = _mm256_set1_epi64x(static_cast<long long>(kHalf));
        const __m256i dropped = _mm256_set1_epi64x(static_cast<long long>(kDropped));
        const __m256i ulp = _mm256_set1_epi64x(static_cast<long long>(kUlp));
        const __m256i exponentBits = _mm256_set1_epi64x(0x7FF0000000000000);
        const __m256i one = _mm256_set1_epi64x(1);
        const __m256d zero = _mm256_setzero_pd();

        const __m256d s = _mm256_add_pd(a, b);
        // Half an ulp up and cut rounds to the nearest, an exact half up; a half up onto an
        // odd last kept bit goes back to the even neighbour below.
        const __m256i up = _mm256_add_epi64(_mm256_castpd_si256(s), half);
        const __m256i tie =
            _mm256_cmpeq_epi64(_mm256_and_si256(up, dropped), _mm256_castpd_si256(zero));
        const __m256i rounded =
            _mm256_andnot_si256(_mm256_or_si256(dropped, _mm256_and_si256(tie, ulp)), up);

        // The double sum is exact when taking either term off it gives the other back: for
        // the term of the larger magnitude the difference is exact, so an error would show.
        const __m256d exact = _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(s, a), b, _CMP_EQ_OQ),
                                            _mm256_cmp_pd(_mm256_sub_pd(s, b), a, _CMP_EQ_OQ));
        marks.inexactTies = _mm256_or_si256(marks.inexactTies,
                                            _mm256_andnot_si256(_mm256_castpd_si256(exact), tie));
        const __m256i exponent = _mm256_and_si256(rounded, exponentBits);
        marks.highest = _mm256_max_epi32(marks.highest, exponent);
        marks.lowestLessOne =
            _mm256_min_epu32(marks.lowestLessOne, _mm256_sub_epi64(exponent, one));
        return _mm256_castsi256_pd(rounded);
    }
    // Four sums at once, each added up across the series in their order; groups of four
    // side by side while they last. The index is a local: the compiler cannot tell that the
    // one passed in is no part of the sums.
    template <int Chains>
    __attribute__((target("avx2"))) static void
    sumSeriesChains(std::span<Real6> sums, std::span<const Real6* const> terms, std::size_t& next) {
        std::size_t i = next;
        for (; i + 4 * Chains <= sums.size(); i += 4 * Chains) {
            __m256d sum[Chains];
            Marks marks;
#pragma GCC unroll 4
            for (int g = 0; g < Chains; ++g)
                sum[g] = _mm256_loadu_pd(&terms[0][i + 4 * g].value_);
            for (std::size_t n = 1; n < terms.size(); ++n) {
#pragma GCC unroll 4
                for (int g = 0; g < Chains; ++g)
                    sum[g] =
                        addMarking(sum[g], _mm256_loadu_pd(&terms[n][i + 4 * g].value_), marks);
            }
            if (marks.any()) [[unlikely]] {
                for (std::size_t k = i; k < i + 4 * Chains; ++k) {
                    Real6 each = terms[0][k];
                    for (std::size_t n = 1; n < terms.size(); ++n)
                        each += terms[n][k];
                    sums[k] = each;
                }
                continue;
            }
#pragma GCC unroll 4
            for (int g = 0; g < Chains; ++g)
                _mm256_storeu_pd(&sums[i + 4 * g].value_, sum[g]);
        }
        next = i;
    }

    // Runs i..i + 4 * Chains - 1 side by side while they last.
    template <int Chains>
    __attribute__((target("avx2"))) static void
    addRunsChains(std::span<Real6> sums, std::span<const Real6> values, std::size_t runLength,
                  std::size_t& next) {
        std::size_t i = next;
        for (; i + 4 * Chains <= sums.size(); i += 4 * Chains) {
            const double* run = &values[i * runLength].value_;
            __m256d sum[Chains];
            Marks marks;
#pragma GCC unroll 4
            for (int g = 0; g < Chains; ++g)
                sum[g] = _mm256_loadu_pd(&sums[i + 4 * g].value_);
            for (std::size_t m = 0; m < runLength; m += 4) {
                RunBlock block[Chains];
#pragma GCC unroll 4
                for (int g = 0; g < Chains; ++g)
                    block[g] = RunBlock(run + 4 * g * runLength + m, runLength);
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) {
#pragma GCC unroll 4
                    for (int g = 0; g < Chains; ++g)
                        sum[g] = addMarking(sum[g], block[g].column[k], marks);
                }
            }
            if (marks.any()) [[unlikely]] {
                for (std::size_t k = i; k < i + 4 * Chains; ++k)
                    for (std::size_t m = 0; m < runLength; ++m)
                        sums[k] += values[k * runLength + m];
                continue;
            }
#pragma GCC unroll 4
            for (int g = 0; g < Chains; ++g)
                _mm256_storeu_pd(&sums[i + 4 * g].value_, sum[g]);
        }
        next = i;
    }
};

__attribute__((target("avx2"))) void
Real6::sumSeriesFourAtATime(std::span<Real6> sums, std::span<const Real6* const> terms,
                            std::size_t& i) {
    FourLanes::sumSeriesChains<kSeriesChains>(sums, terms, i);
    FourLanes::sumSeriesChains<1>(sums, terms, i);
}

__attribute__((target("avx2"))) void Real6::addRunsFourAtATime(std::span<Real6> sums,
                                                               std::span<const Real6> values,
                                                               std::size_t runLength,
                                                               std::size_t& i) {
    FourLanes::addRunsChains<kRunChains>(sums, values, runLength, i);
    FourLanes::addRunsChains<1>(sums, values, runLength, i);
}
#endif

void Real6::sumSeries(std::span<Real6> sums, std::span<const Real6* const> terms) {
    std::size_t i = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        sumSeriesFourAtATime(sums, terms, i);
#endif
    for (; i < sums.size(); ++i) {
        Real6 sum = terms[0][i];
        for (std::size_t n = 1; n < terms.size(); ++n)
            sum += terms[n][i];
        sums[i] = sum;
    }
}

void Real6::addRuns(std::span<Real6> sums, std::span<const Real6> values, std::size_t runLength) {
    std::size_t i = 0;
#if defined(__x86_64__)
    if (hasAvx2() && runLength % 4 == 0)
        addRunsFourAtATime(sums, values, runLength, i);
#endif
    for (; i < sums.size(); ++i)
        for (std::size_t m = 0; m < runLength; ++m)
            sums[i] += values[i * runLength + m];
}

namespace {

#if defined(__x86_64__)
// The largest of four lanes.
__attribute__((target("avx2"))) double largestLane(__m256d v) {
    const __m128d half = _mm_max_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1));
    return _mm_cvtsd_f64(_mm_max_sd(half, _mm_unpackhi_pd(half, half)));
}

// The largest of least and the values, eight at a time in two vectors that wait for no
// one another; i is moved on.
__attribute__((target("avx2"))) double largestEightAtATime(const double* values, std::size_t count,
                                                           double least, std::size_t& i) {
    __m256d low = _mm256_set1_pd(least);
    __m256d high = low;
    for (; i + 8 <= count; i += 8) {
        low = _mm256_max_pd(low, _mm256_loadu_pd(values + i));
        high = _mm256_max_pd(high, _mm256_loadu_pd(values + i + 4));
    }
    return largestLane(_mm256_max_pd(low, high));
}

// The largest double sum a[i] + b[i] and least, the same way; i is moved on.
__attribute__((target("avx2"))) double largestSumEightAtATime(const double* a, const double* b,
                                                              std::size_t count, double least,
                                                              std::size_t& i) {
    __m256d low = _mm256_set1_pd(least);
    __m256d high = low;
    for (; i + 8 <= count; i += 8) {
        low = _mm256_max_pd(low, _mm256_add_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i)));
        high = _mm256_max_pd(high,
                             _mm256_add_pd(_mm256_loadu_pd(a + i + 4), _mm256_loadu_pd(b + i + 4)));
    }
    return largestLane(_mm256_max_pd(low, high));
}

// For every k whose double sum a[k] + b[k] is sum, four at a time: inexact(k) where the
// double sum is not the exact one; gives whether some double sum is sum and exact. k is moved
// on.
template <class Inexact>
__attribute__((target("avx2"))) bool findSumsEqualTo(const double* a, const double* b,
                                                     std::size_t count, double sum, std::size_t& k,
                                                     Inexact inexact) {
    const __m256d wanted = _mm256_set1_pd(sum);
    __m256d exactFound = _mm256_setzero_pd();
    for (; k + 4 <= count; k += 4) {
        const __m256d x = _mm256_loadu_pd(a + k);
        const __m256d y = _mm256_loadu_pd(b + k);
        const __m256d sums = _mm256_add_pd(x, y);
        const __m256d equal = _mm256_cmp_pd(sums, wanted, _CMP_EQ_OQ);
        // Exact where taking either term off gives the other back.
        const __m256d exact = _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(sums, x), y, _CMP_EQ_OQ),
                                            _mm256_cmp_pd(_mm256_sub_pd(sums, y), x, _CMP_EQ_OQ));
        exactFound = _mm256_or_pd(exactFound, _mm256_and_pd(equal, exact));
        const int inexactLanes = _mm256_movemask_pd(_mm256_andnot_pd(exact, equal));
        if (inexactLanes != 0) [[unlikely]]
            for (int lane = 0; lane < 4; ++lane)
                if (inexactLanes >> lane & 1)
                    inexact(k + std::size_t(lane));
    }
    return _mm256_movemask_pd(exactFound) != 0;
}
#endif

} // namespace

Real6 Real6::largestOf(std::span<const Real6> values, Real6 least) {
    if (values.empty())
        return least;
    std::size_t i = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        least = exact(largestEightAtATime(&values.data()->value_, values.size(), least.value_, i));
#endif
    for (; i < values.size(); ++i)
        least = larger(least, values[i]);
    return least;
}

Real6 Real6::largestSumOf(std::span<const Real6> a, std::span<const Real6> b, Real6 least) {
    if (a.empty())
        return least;
    double largest = least.value_;
    std::size_t i = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        largest =
            largestSumEightAtATime(&a.data()->value_, &b.data()->value_, a.size(), largest, i);
#endif
    for (; i < a.size(); ++i) {
        const double sum = a[i].value_ + b[i].value_;
        largest = sum > largest ? sum : largest;
    }
    // A double sum below least is an exact sum below it, and so is its rounding.
    if (largest <= least.value_)
        return least;
    if (!onMidpoint(std::bit_cast<std::uint64_t>(largest) + kHalf))
        return larger(least, Real6(largest));
    // Where the double sum is exact it is the sum, and its rounding a tie to the even
    // neighbour; the others are added up exactly, the same pair only once.
    bool exactFound = false;
    std::size_t last = a.size();
    const auto addUp = [&](std::size_t k) {
        if (last == a.size() || a[k] != a[last] || b[k] != b[last])
            least = larger(least, a[k] + b[k]);
        last = k;
    };
    std::size_t k = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        exactFound =
            findSumsEqualTo(&a.data()->value_, &b.data()->value_, a.size(), largest, k, addUp);
#endif
    for (; k < a.size(); ++k) {
        const double x = a[k].value_;
        const double y = b[k].value_;
        if (x + y != largest)
            continue;
        if (largest - x == y && largest - y == x)
            exactFound = true;
        else
            addUp(k);
    }
    return exactFound ? larger(least, Real6(largest)) : least;
}

double Real6::outOfRange(double s, std::uint64_t result) {
    if (std::isnan(s) || ((result >> 52) & 0x7FF) < kMinExponent)
        return 0.0;
    static_assert(std::numeric_limits<double>::is_iec559);
    const double big = largest().value_;
    return s < 0 ? -big : big;
}

} // namespace domora

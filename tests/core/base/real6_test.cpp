#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/base/real6.h"

using namespace domora;

namespace {

std::string hexBytes(const Real6::Bytes& b) {
    std::string out;
    char buf[4];
    for (std::uint8_t x : b) {
        std::snprintf(buf, sizeof buf, "%02X ", x);
        out += buf;
    }
    out.pop_back();
    return out;
}

// -------- byte layout --------

struct LayoutCase {
    const char* name;
    double value;
    Real6::Bytes bytes;
};

class Real6Layout : public testing::TestWithParam<LayoutCase> {};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(Real6Layout, BytesAndValueAgree) {
    const auto& c = GetParam();
    EXPECT_EQ(Real6::fromBytes(c.bytes), Real6(c.value));
    EXPECT_EQ(hexBytes(Real6(c.value).toBytes()), hexBytes(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Values, Real6Layout,
    testing::Values(LayoutCase{"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
                    LayoutCase{"minus_one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
                    LayoutCase{"half", 0.5, {0x80, 0, 0, 0, 0, 0}},
                    LayoutCase{"ten", 10.0, {0x84, 0, 0, 0, 0, 0x20}},
                    LayoutCase{"minus_three", -3.0, {0x82, 0, 0, 0, 0, 0xC0}},
                    // 0.1 is not exact: its fraction rounds up in the last bit.
                    LayoutCase{"tenth", 0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
                    LayoutCase{"lowest_fraction_bit", 1.0 + 0x1p-39, {0x81, 1, 0, 0, 0, 0}},
                    LayoutCase{"largest", 0x1.fffffffffep126, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
                    LayoutCase{"smallest", 0x1p-128, {0x01, 0, 0, 0, 0, 0}},
                    LayoutCase{"zero", 0.0, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real6, ZeroExponentIsZeroWhateverTheOtherBytesHold) {
    const Real6 z = Real6::fromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
    EXPECT_TRUE(z.isZero());
    EXPECT_EQ(z, Real6());
    EXPECT_EQ(hexBytes(z.toBytes()), "00 00 00 00 00 00");
    EXPECT_EQ(z + Real6(1), Real6(1));
}

TEST(Real6, EveryPatternWithAnExponentRoundTrips) {
    std::mt19937_64 gen(12345);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t r = gen();
        Real6::Bytes b;
        for (int k = 0; k < 6; ++k)
            b[k] = static_cast<std::uint8_t>(r >> (8 * k));
        if (b[0] == 0)
            b[0] = 1;
        SCOPED_TRACE(hexBytes(b));
        const Real6 x = Real6::fromBytes(b);
        ASSERT_EQ(hexBytes(x.toBytes()), hexBytes(b));
        // The double holds the value exactly, so it converts back unchanged.
        ASSERT_EQ(Real6(x.toDouble()), x);
    }
}

// -------- nearest conversion from double --------

struct NearestCase {
    const char* name;
    double in;
    double out;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.name;
}

class Real6Nearest : public testing::TestWithParam<NearestCase> {};

TEST_P(Real6Nearest, RoundsToTheNearestReal6) {
    const auto& c = GetParam();
    EXPECT_EQ(Real6(c.in).toDouble(), c.out) << std::hexfloat << c.in;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = 0x1.fffffffffep126;

INSTANTIATE_TEST_SUITE_P(
    Values, Real6Nearest,
    testing::Values(NearestCase{"exact", 1.0 + 0x1p-39, 1.0 + 0x1p-39},
                    NearestCase{"tie_down_to_even", 1.0 + 0x1p-40, 1.0},
                    NearestCase{"tie_up_to_even", 1.0 + 0x3p-40, 1.0 + 0x1p-38},
                    NearestCase{"negative_tie_to_even", -(1.0 + 0x3p-40), -(1.0 + 0x1p-38)},
                    NearestCase{"above_tie", 1.0 + 0x1p-40 + 0x1p-52, 1.0 + 0x1p-39},
                    NearestCase{"below_tie", 1.0 + 0x3p-40 - 0x1p-52, 1.0 + 0x1p-39},
                    NearestCase{"carry_into_exponent", 2.0 - 0x1p-41, 2.0},
                    NearestCase{"smallest", 0x1p-128, 0x1p-128},
                    NearestCase{"rounds_up_to_smallest", 0x1p-128 - 0x1p-170, 0x1p-128},
                    NearestCase{"below_smallest_is_zero", 0x1.8p-129, 0.0},
                    NearestCase{"negative_underflow_is_zero", -0x1p-140, 0.0},
                    NearestCase{"double_subnormal", 0x1p-1070, 0.0},
                    NearestCase{"minus_zero", -0.0, 0.0},
                    NearestCase{"largest", kLargest, kLargest},
                    NearestCase{"rounds_to_largest", kLargest + 0x1p86, kLargest},
                    NearestCase{"overflow_by_rounding", 0x1.ffffffffffp126, kLargest},
                    NearestCase{"overflow_saturates", 0x1p127, kLargest},
                    NearestCase{"negative_overflow_saturates", -1e300, -kLargest},
                    NearestCase{"infinity", kInf, kLargest},
                    NearestCase{"nan_is_zero", std::numeric_limits<double>::quiet_NaN(), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real6, LargestAndSmallest) {
    EXPECT_EQ(Real6::largest().toDouble(), kLargest);
    EXPECT_EQ(Real6::smallest().toDouble(), 0x1p-128);
}

// -------- arithmetic --------

enum class Op { Add, Sub, Mul, Div };

struct ArithmeticCase {
    const char* name;
    double a;
    Op op;
    double b;
    double result;
};

Real6 apply(Real6 a, Op op, Real6 b) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    }
    return {};
}

void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << c.name;
}

class Real6Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Real6Arithmetic, RoundsTheExactResult) {
    const auto& c = GetParam();
    const Real6 a(c.a);
    const Real6 b(c.b);
    ASSERT_EQ(a.toDouble(), c.a) << "operand is not a Real6";
    ASSERT_EQ(b.toDouble(), c.b) << "operand is not a Real6";
    EXPECT_EQ(apply(a, c.op, b).toDouble(), c.result) << std::hexfloat << c.a << " " << c.b;
}

// The "double_rounding" cases are those where the double result lies exactly on a midpoint
// of the Real6 grid although the exact result does not: rounding the double again would go
// the wrong way.
INSTANTIATE_TEST_SUITE_P(
    Values, Real6Arithmetic,
    testing::Values(
        ArithmeticCase{"add_exact", 1.5, Op::Add, 2.25, 3.75},
        ArithmeticCase{"add_tie_to_even_down", 1.0, Op::Add, 0x1p-40, 1.0},
        ArithmeticCase{"add_tie_to_even_up", 1.0 + 0x1p-39, Op::Add, 0x1p-40, 1.0 + 0x1p-38},
        ArithmeticCase{"add_double_rounding_up", 1.0, Op::Add, 0x1p-40 + 0x1p-79, 1.0 + 0x1p-39},
        ArithmeticCase{"add_double_rounding_down", 1.0 + 0x1p-39, Op::Add, 0x1p-40 - 0x1p-80,
                       1.0 + 0x1p-39},
        ArithmeticCase{"sub_double_rounding", -1.0 - 0x1p-39, Op::Sub, 0x1p-40 - 0x1p-80,
                       -1.0 - 0x1p-39},
        ArithmeticCase{"sub_cancels_to_plus_zero", 3.0, Op::Sub, 3.0, 0.0},
        ArithmeticCase{"add_tiny_is_lost", 1.0, Op::Add, 0x1p-100, 1.0},
        ArithmeticCase{"mul_exact_tie_to_even", 1.0 + 0x1p-39, Op::Mul, 1.5, 1.5 + 0x1p-38},
        ArithmeticCase{"mul_double_rounding_1", 0x1.0601749bfap-1, Op::Mul, 0x1.530296c7b6p-1,
                       0x1.5af693beb6p-2},
        ArithmeticCase{"mul_double_rounding_2", 0x1.71ce49330ep+1, Op::Mul, -0x1.4e2a92dc0cp+3,
                       -0x1.e2b8a37e22p+4},
        ArithmeticCase{"mul_double_rounding_3", 0x1.eda49f780ep+1, Op::Mul, -0x1.e6da141fe2p+3,
                       -0x1.d56585de06p+5},
        ArithmeticCase{"mul_by_minus_zero_side", -2.0, Op::Mul, 0.0, 0.0},
        ArithmeticCase{"mul_underflow", 0x1p-100, Op::Mul, 0x1p-100, 0.0},
        ArithmeticCase{"mul_overflow", 0x1p100, Op::Mul, -0x1p100, -kLargest},
        ArithmeticCase{"div_third", 1.0, Op::Div, 3.0, 0x1.5555555556p-2},
        ArithmeticCase{"div_double_rounding_1", 0x1.999fe2815ep+2, Op::Div, 0x1.c1316395f8p-3,
                       0x1.d2e62af2e2p+4},
        ArithmeticCase{"div_double_rounding_2", 0x1.938b867548p+0, Op::Div, 0x1.f07c83a1cp-2,
                       0x1.a0278e55e6p+1},
        ArithmeticCase{"div_double_rounding_3", 0x1.beed834f62p+1, Op::Div, -0x1.d6bdc634bp+3,
                       -0x1.e6196ca8c2p-3},
        ArithmeticCase{"div_by_zero_saturates", -5.0, Op::Div, 0.0, -kLargest},
        ArithmeticCase{"zero_by_zero_is_zero", 0.0, Op::Div, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// An exact reference in integers: value = m * 2^e with a 40-bit m.
__extension__ using U128 = unsigned __int128;

int bitLength(U128 x) {
    int n = 0;
    while (x != 0) {
        x >>= 1;
        ++n;
    }
    return n;
}

// m * 2^e rounded to 40 bits, ties to even; sticky tells that the exact value lies above m.
double roundReference(U128 m, int e, bool negative, bool sticky) {
    const int shift = bitLength(m) - 40;
    if (shift > 0) {
        const U128 dropped = m & ((U128{1} << shift) - 1);
        const U128 half = U128{1} << (shift - 1);
        m >>= shift;
        e += shift;
        if (dropped > half || (dropped == half && (sticky || (m & 1) != 0)))
            ++m;
    }
    const double v = std::ldexp(static_cast<double>(m), e);
    return negative ? -v : v;
}

struct Split {
    std::uint64_t m;
    int e;
    bool negative;
};

Split split(Real6 x) {
    int e = 0;
    const double f = std::frexp(std::fabs(x.toDouble()), &e);
    return {static_cast<std::uint64_t>(std::ldexp(f, 40)), e - 40, x.toDouble() < 0};
}

TEST(Real6, ArithmeticMatchesAnExactReference) {
    std::mt19937_64 gen(99);
    auto randomReal = [&] {
        const std::uint64_t r = gen();
        Real6::Bytes b;
        for (int k = 1; k < 6; ++k)
            b[k] = static_cast<std::uint8_t>(r >> (8 * k));
        // Exponents close together, so that sums stay within 128 bits and ties happen.
        b[0] = static_cast<std::uint8_t>(129 + static_cast<int>(r % 41) - 20);
        return Real6::fromBytes(b);
    };
    for (int i = 0; i < 100000; ++i) {
        const Real6 a = randomReal();
        const Real6 b = (i % 7 == 0) ? Real6(std::ldexp(a.toDouble(), -40 + i % 13)) : randomReal();
        const Split x = split(a);
        const Split y = split(b);
        SCOPED_TRACE(testing::Message() << std::hexfloat << a.toDouble() << " " << b.toDouble());

        const double product =
            roundReference(U128{x.m} * y.m, x.e + y.e, x.negative != y.negative, false);
        ASSERT_EQ((a * b).toDouble(), product);

        const U128 numerator = U128{x.m} << 80;
        const double quotient = roundReference(numerator / y.m, x.e - 80 - y.e,
                                               x.negative != y.negative, numerator % y.m != 0);
        ASSERT_EQ((a / b).toDouble(), quotient);

        const int e = std::min(x.e, y.e);
        const U128 mx = U128{x.m} << (x.e - e);
        const U128 my = U128{y.m} << (y.e - e);
        const bool sameSign = x.negative == y.negative;
        double sum = 0.0;
        if (sameSign)
            sum = roundReference(mx + my, e, x.negative, false);
        else if (mx >= my)
            sum = roundReference(mx - my, e, x.negative, false);
        else
            sum = roundReference(my - mx, e, y.negative, false);
        ASSERT_EQ((a + b).toDouble(), sum);
    }
}

// x / d is within a few double ulps of a midpoint of the Real6 grid: the 13 bits below the
// 40 significant ones of the exact quotient X * 2^80 / d lie close to their half.
bool quotientNearMidpoint(std::uint64_t X, std::uint32_t d) {
    const U128 q = (U128{X} << 80) / d;
    const int shift = bitLength(q) - 53;
    const auto dropped = static_cast<std::uint32_t>(q >> shift) & 8191;
    return dropped >= 4093 && dropped <= 4099;
}

// The product with the reciprocal must give the quotient bit for bit, above all where the
// quotient lies within a few double ulps of a midpoint, where the product may fall on the
// other side of it.
TEST(Real6, FixedDivisorGivesTheQuotient) {
    std::mt19937_64 gen(7);
    // 130591 and 32675: reciprocals that are off by almost 2^-53, the most a product can
    // be off.
    const std::int32_t divisors[] = {3,      12,     100,   1200,  10000,
                                     100000, 130591, 32675, 12345, 2147483647};
    for (std::int32_t d : divisors) {
        SCOPED_TRACE(d);
        const FixedDivisor divisor(d);
        const Real6 exactDivisor(d);
        auto expectQuotient = [&](Real6 x) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>((x / divisor).toDouble()),
                      std::bit_cast<std::uint64_t>((x / exactDivisor).toDouble()))
                << std::hexfloat << x.toDouble();
            ASSERT_EQ(-x / divisor, -(x / exactDivisor));
        };
        // Any value, from the smallest to the largest.
        for (int i = 0; i < 20000; ++i) {
            const std::uint64_t r = gen();
            Real6::Bytes b;
            for (int k = 0; k < 6; ++k)
                b[k] = static_cast<std::uint8_t>(r >> (8 * k));
            expectQuotient(Real6::fromBytes(b));
        }
        // Values whose quotient lies beside a midpoint. A quotient off a midpoint lies at
        // least 4096 / o double ulps from it, o the odd part of the divisor: only odd parts
        // above 1365 come near.
        int near = 0;
        for (int i = 0; i < 200000 && near < 2000; ++i) {
            const std::uint64_t X = (gen() >> 24) | (std::uint64_t{1} << 39);
            if (!quotientNearMidpoint(X, std::uint32_t(d)))
                continue;
            ++near;
            expectQuotient(Real6(std::ldexp(double(X), int(gen() % 80) - 40)));
        }
        if (d >> std::countr_zero(std::uint32_t(d)) > 1365) {
            EXPECT_GT(near, 20);
        }
    }
    EXPECT_EQ((Real6(0) / FixedDivisor(12)).toDouble(), 0.0);
    EXPECT_EQ(Real6::largest() / FixedDivisor(1), Real6::largest());
    EXPECT_EQ(Real6::smallest() / FixedDivisor(3), Real6());
}

// Terms to add to a sum a that meet every way of rounding a sum: zero, cancellation, ties,
// inexact double sums on a midpoint, overflow, tiny results and plain sums.
class AdditionCases {
public:
    explicit AdditionCases(std::uint64_t seed) : gen_(seed) {}

    Real6 randomReal(int exponentSpread) {
        const std::uint64_t r = gen_();
        Real6::Bytes b;
        for (int k = 1; k < 6; ++k)
            b[k] = static_cast<std::uint8_t>(r >> (8 * k));
        b[0] = static_cast<std::uint8_t>(129 + static_cast<int>(r % (2 * exponentSpread + 1)) -
                                         exponentSpread);
        return Real6::fromBytes(b);
    }

    Real6 termFor(Real6 a) {
        if (a.isZero())
            return randomReal(20);
        switch (gen_() % 9) {
        case 0:
            return Real6(); // x + 0
        case 1:
            return -a; // cancels to 0
        case 2:
            return Real6(std::ldexp(a.toDouble(), -40)); // ties
        case 3:
            return Real6(std::ldexp(a.toDouble(), -41 - int(gen_() % 30)));
        case 4:
            return Real6::largest(); // overflows
        case 5:
            return -a + Real6(std::ldexp(a.toDouble(), -39)); // tiny sums
        case 6: {
            // Just above half an ulp of a: the double sum is a midpoint, but inexact.
            const Real6 b = Real6(std::ldexp(1.0 + 0x1p-39, std::ilogb(a.toDouble()) - 40));
            return gen_() % 2 ? b : -b;
        }
        default:
            return randomReal(20);
        }
    }
    bool oneIn(int n) { return gen_() % std::uint64_t(n) == 0; }

private:
    std::mt19937_64 gen_;
};

void expectSameBits(const std::vector<Real6>& actual, const std::vector<Real6>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i].toDouble()),
                  std::bit_cast<std::uint64_t>(expected[i].toDouble()))
            << "sum " << i << ": " << std::hexfloat << expected[i].toDouble();
}

// Out of the range, in every lane of four, with plain sums beside: a sum below the
// smallest, one beyond the largest.
void addOutOfRangeLanes(std::vector<Real6>& sums, std::vector<Real6>& terms) {
    const std::pair<Real6, Real6> outOfRange[] = {{Real6(0x1p-128 + 0x1p-167), -Real6::smallest()},
                                                  {Real6::largest(), Real6::largest()}};
    for (const auto& [sum, term] : outOfRange)
        for (int lane = 0; lane < 4; ++lane)
            for (int k = 0; k < 4; ++k) {
                sums.push_back(k == lane ? sum : Real6(k));
                terms.push_back(k == lane ? term : Real6(2));
            }
}

// Two series added: each sum must come out as operator+ gives it, also next to a sum that
// needs the careful rounding, and with the sums written over the first series.
TEST(Real6, SumSeriesOfTwoRoundsEverySumAsOperatorPlus) {
    AdditionCases cases(3);
    std::vector<Real6> sums;
    std::vector<Real6> terms;
    for (int i = 0; i < 20000; ++i) {
        const Real6 a = cases.randomReal(20);
        terms.push_back(cases.termFor(a));
        sums.push_back(i % 5 == 0 ? Real6() : a);
    }
    addOutOfRangeLanes(sums, terms);
    sums.push_back(Real6(1));
    terms.push_back(Real6(2));
    std::vector<Real6> expected = sums;
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] += terms[i];
    // Whole, then in pieces of three: groups of four where the machine can, and one at a
    // time.
    for (const std::size_t piece : {sums.size(), std::size_t{3}}) {
        SCOPED_TRACE(piece);
        std::vector<Real6> added = sums;
        for (std::size_t from = 0; from < added.size(); from += piece) {
            const std::size_t count = std::min(piece, added.size() - from);
            const Real6* both[] = {added.data() + from, terms.data() + from};
            Real6::sumSeries(std::span(added).subspan(from, count), both);
        }
        expectSameBits(added, expected);
    }
}

// Runs added side by side: every partial sum of a run must come out as operator+ gives it,
// whichever way of rounding the sums before needed, for runs of the length of a year, of
// four (one block) and of five (one at a time).
TEST(Real6, AddRunsRoundsEveryPartialSumAsOperatorPlus) {
    AdditionCases cases(5);
    for (const std::size_t runLength : {12, 4, 5}) {
        SCOPED_TRACE(runLength);
        std::vector<Real6> sums;
        std::vector<Real6> values;
        std::vector<Real6> expected;
        for (int i = 0; i < 3001; ++i) {
            sums.push_back(cases.oneIn(3) ? Real6() : cases.randomReal(20));
            Real6 partial = sums.back();
            for (std::size_t m = 0; m < runLength; ++m) {
                values.push_back(cases.termFor(partial));
                partial += values.back();
            }
            expected.push_back(partial);
        }
        // A run that leaves the range in its middle, in each lane of four.
        for (int lane = 0; lane < 4; ++lane)
            for (int k = 0; k < 4; ++k) {
                sums.push_back(Real6(k));
                Real6 partial = sums.back();
                for (std::size_t m = 0; m < runLength; ++m) {
                    const bool out = k == lane && m == runLength / 2;
                    values.push_back(out ? Real6::largest() : Real6(2));
                    partial += values.back();
                }
                expected.push_back(partial);
            }
        std::vector<Real6> added = sums;
        Real6::addRuns(added, values, runLength);
        expectSameBits(added, expected);
    }
}

// Sums across several series, many of them side by side: each sum must come out as
// operator+ gives it, adding the series in their order, whatever the sums before needed;
// with one series the sums are its values.
TEST(Real6, SumSeriesAddsEachIndexAcrossTheSeriesAsOperatorPlus) {
    AdditionCases cases(7);
    for (const std::size_t seriesCount : {1, 2, 6}) {
        SCOPED_TRACE(seriesCount);
        // 3001 sums: groups of twelve and of four, and some left over one at a time.
        const std::size_t length = 3001;
        std::vector<std::vector<Real6>> series(seriesCount, std::vector<Real6>(length));
        std::vector<Real6> expected(length);
        for (std::size_t i = 0; i < length; ++i) {
            Real6 partial = cases.oneIn(3) ? Real6() : cases.randomReal(20);
            series[0][i] = partial;
            for (std::size_t n = 1; n < seriesCount; ++n) {
                series[n][i] = cases.termFor(partial);
                partial += series[n][i];
            }
            expected[i] = partial;
        }
        // A sum that leaves the range in its middle and comes back by the last series.
        if (seriesCount == 6) {
            series[1][40] = Real6::largest();
            series[2][40] = Real6::largest();
            series[3][40] = -Real6::largest();
            Real6 partial = series[0][40];
            for (std::size_t n = 1; n < seriesCount; ++n)
                partial += series[n][40];
            expected[40] = partial;
        }
        std::vector<const Real6*> terms;
        for (const auto& s : series)
            terms.push_back(s.data());
        std::vector<Real6> sums(length, Real6(99));
        Real6::sumSeries(sums, terms);
        expectSameBits(sums, expected);
    }
}

TEST(Real6, LargestOfPicksTheLargestOrLeast) {
    std::vector<Real6> values;
    for (int i = 0; i < 19; ++i)
        values.push_back(Real6((i * 7) % 19 - 9));
    // Every length, so that the largest sits in each lane of eight and in what is left over.
    for (std::size_t n = 0; n <= values.size(); ++n) {
        SCOPED_TRACE(n);
        const std::span<const Real6> first = std::span<const Real6>(values).first(n);
        Real6 expected = Real6(-100);
        for (const Real6& v : first)
            expected = larger(expected, v);
        EXPECT_EQ(Real6::largestOf(first, Real6(-100)), expected);
        EXPECT_EQ(Real6::largestOf(first, Real6(50)), Real6(50));
    }
}

// The largest double sum can lie on a midpoint where exact sums round apart: 1 + 2^-40 is
// a tie that goes to the even 1, a sum just above it rounds up, though both give the same
// double.
TEST(Real6, LargestSumOfRoundsTheLargestExactSum) {
    const Real6 one(1);
    const Real6 tie(0x1p-40);
    const Real6 aboveTie(0x1p-40 + 0x1p-78);
    ASSERT_EQ((one + tie).toDouble(), 1.0);
    ASSERT_EQ((one + aboveTie).toDouble(), 1.0 + 0x1p-39);
    ASSERT_EQ(1.0 + aboveTie.toDouble(), 1.0 + 0x1p-40);

    struct Case {
        const char* name;
        std::vector<std::pair<Real6, Real6>> pairs;
        Real6 least;
        Real6 expected;
    };
    const Case cases[] = {
        {"plain",
         {{Real6(3), Real6(4)}, {Real6(10), Real6(-1)}, {Real6(2), Real6(2)}},
         Real6(),
         Real6(9)},
        {"all below least", {{Real6(3), Real6(4)}, {Real6(-10), Real6(1)}}, Real6(8), Real6(8)},
        {"none", {}, Real6(5), Real6(5)},
        {"exact tie only", {{one, tie}, {Real6(0.5), Real6(0.25)}}, Real6(), Real6(1)},
        {"above the tie first",
         {{one, aboveTie}, {one, tie}, {Real6(0.5), tie}},
         Real6(),
         Real6(1.0 + 0x1p-39)},
    };
    for (const Case& c : cases)
        // The pairs at the front, in the middle of a vector of eight and left over.
        for (const std::size_t at : {0, 5, 17}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
            std::vector<Real6> a(20, Real6(-3));
            std::vector<Real6> b(20, Real6(-4));
            for (std::size_t k = 0; k < c.pairs.size(); ++k) {
                a[at + k] = c.pairs[k].first;
                b[at + k] = c.pairs[k].second;
            }
            EXPECT_EQ(Real6::largestSumOf(a, b, c.least), c.expected);
        }
}

// A count of 3 puts every other product on a midpoint; ties, zero, the largest and the
// smallest must come out as operator* gives them.
TEST(Real6, TimesCountRoundsAsOperatorTimes) {
    AdditionCases cases(11);
    std::vector<Real6> values = {
        Real6(),           Real6(1),          Real6(-1),       Real6::largest(),
        -Real6::largest(), Real6::smallest(), Real6(0x1p-127), Real6(1.0 + 0x1p-39)};
    for (int i = 0; i < 5000; ++i)
        values.push_back(cases.randomReal(i % 10 == 0 ? 128 : 20));
    for (const std::uint32_t count : {0u, 1u, 2u, 3u, 5u, 7u, 12u, 480u, 8191u})
        for (const Real6& v : values)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v.timesCount(count).toDouble()),
                      std::bit_cast<std::uint64_t>((v * Real6(count)).toDouble()))
                << count << " x " << std::hexfloat << v.toDouble();
}

TEST(Real6, IntegersAreExact) {
    EXPECT_EQ(Real6(2147483647).toDouble(), 2147483647.0);
    EXPECT_EQ(Real6(-2147483647 - 1).toDouble(), -2147483648.0);
    EXPECT_EQ(Real6(480) * Real6(12), Real6(5760));
    EXPECT_LT(Real6(-1), Real6(0));
    EXPECT_GT(Real6(1) / Real6(3), Real6(0.3333));
    EXPECT_EQ(abs(Real6(-7)), Real6(7));
}

} // namespace

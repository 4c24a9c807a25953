#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/credit/effective_rate.h"

using namespace domora;

namespace {

// -------- the effective rate --------

struct EffectiveCase {
    const char* name;
    std::int32_t payout;
    std::int32_t nominal;
    RateTerms terms;
    std::int32_t effective;
};

void PrintTo(const EffectiveCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectiveRate : public testing::TestWithParam<EffectiveCase> {};

TEST_P(EffectiveRate, Computes) {
    const auto& c = GetParam();
    const RateResult r = EffectiveRateOf(c.payout, c.nominal, c.terms);
    ASSERT_TRUE(r.ok()) << describe(r.error);
    EXPECT_EQ(r.hundredths, c.effective);
}

// Terms: repayment, fixed months, instalment, repayment and interest period (months).
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveRate,
    testing::Values(
        // Monthly compounding of 8 %: (1 + 0.08 / 12)^12 - 1 = 8.30 %.
        EffectiveCase{"par_monthly", 10000, 800, {100, 60, 1, 1, 1}, 831},
        // Quarterly: (1 + 0.08 / 4)^4 - 1 = 8.24 %, where the algorithm lands on 8.25 %;
        // yearly: the nominal rate itself.
        EffectiveCase{"par_quarterly", 10000, 800, {100, 60, 3, 3, 3}, 825},
        EffectiveCase{"par_yearly", 10000, 800, {100, 60, 12, 12, 12}, 800},
        // A disagio weighs more over a short fixed-rate period.
        EffectiveCase{"disagio_five_years", 9500, 800, {100, 60, 1, 1, 1}, 971},
        EffectiveCase{"disagio_ten_years", 9500, 800, {100, 120, 1, 1, 1}, 918},
        EffectiveCase{"disagio_odd_months", 9500, 800, {100, 61, 1, 1, 1}, 969},
        // Life insurance: no repayment, all periods the instalment period.
        EffectiveCase{"life_insurance", 10000, 660, {0, 120, 1, 1, 1}, 681},
        EffectiveCase{"life_insurance_disagio", 9600, 660, {0, 120, 1, 1, 1}, 741},
        // Monthly instalments, repayment and interest settled once a year: the lender has the
        // instalments before it counts them, which makes the credit dearer.
        EffectiveCase{"yearly_settlement", 10000, 800, {100, 60, 1, 12, 12}, 837},
        EffectiveCase{"not_given_repayment_is_zero", 10000, 660, {-1, 120, 1, 1, 1}, 681},
        // Dearer than the search reaches: the upper end of the interval.
        EffectiveCase{"tiny_payout_ends_at_500_percent", 100, 800, {100, 60, 1, 1, 1}, 50000}),
    [](const auto& info) { return std::string(info.param.name); });

// -------- refused terms --------

struct RefusedCase {
    const char* name;
    RateTerms terms;
    RateError error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTerms : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTerms, AllThreeFunctionsReportTheError) {
    const auto& c = GetParam();
    EXPECT_EQ(EffectiveRateOf(10000, 800, c.terms).error, c.error);
    EXPECT_EQ(NominalRateFor(10000, 831, c.terms).error, c.error);
    EXPECT_EQ(PayoutRateFor(800, 831, c.terms).error, c.error);
    EXPECT_EQ(EffectiveRateOf(10000, 800, c.terms).hundredths, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTerms,
    testing::Values(
        RefusedCase{"monthly_repayment_yearly_instalment",
                    {100, 60, 12, 1, 1},
                    RateError::RepaymentsMoreOftenThanInstalments},
        RefusedCase{"quarterly_repayment_yearly_instalment",
                    {100, 60, 12, 3, 12},
                    RateError::RepaymentsMoreOftenThanInstalments},
        RefusedCase{"instalment_period_two", {100, 60, 2, 1, 1}, RateError::InvalidPeriod},
        RefusedCase{"interest_period_zero", {100, 60, 1, 1, 0}, RateError::InvalidPeriod},
        RefusedCase{"repayment_period_not_given", {100, 60, 1, -1, 1}, RateError::InvalidPeriod},
        RefusedCase{"fixed_months_negative", {100, -5, 1, 1, 1}, RateError::FixedMonthsOutOfRange},
        RefusedCase{
            "fixed_months_beyond_480", {100, 481, 1, 1, 1}, RateError::FixedMonthsOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

// -------- the residual debt --------

// The residual debt with T = 0 and D = 1 put in by hand, in double precision.
double wholePeriodResidual(const EffectiveRateContext& c, double X, double r, int f, int m) {
    const double q = 1 + r / (100.0 * m);
    const int n = c.Y * m;
    const double qn = std::pow(q, n);
    const double it = c.i.toDouble() + c.t.toDouble();
    const double G = 100 / r + f * (1.0 / m + 1.0 / c.N) / 2;
    return X * qn - G * it * (qn - 1) - it / c.N * (1 + f * r * 0.0 / 200);
}

TEST(ResidualAtFixedEnd, WholeYearsLeaveNoMonthsAndOneInstalment) {
    for (int years : {1, 5, 10, 30}) {
        for (int m : {1, 4, 12}) {
            for (int f : {0, 1}) {
                SCOPED_TRACE(testing::Message() << years << " years, m " << m << ", f " << f);
                const EffectiveRateContext c{12, years, 0, Real6(8.0), Real6(1.0)};
                const double got = ResidualAtFixedEnd(c, Real6(95), Real6(8.5), f, m).toDouble();
                EXPECT_NEAR(got, wholePeriodResidual(c, 95, 8.5, f, m), 1e-6);
            }
        }
    }
}

TEST(ResidualAtFixedEnd, LifeInsuranceLoanOwesAboutTheFullLoan) {
    // No repayment: the instalments pay the interest, the debt stays.
    const EffectiveRateContext c{12, 10, 0, Real6(6.6), Real6(0)};
    const double residual = ResidualAtFixedEnd(c, Real6(100), c.i, 1, 12).toDouble();
    EXPECT_NEAR(residual, 100.0, 1.5);
    // With a repayment the debt falls.
    const EffectiveRateContext repaid{12, 10, 0, Real6(6.6), Real6(1)};
    EXPECT_LT(ResidualAtFixedEnd(repaid, Real6(100), c.i, 1, 12).toDouble(), 90.0);
}

TEST(ResidualAtFixedEnd, AtRateZeroTheRepaymentsAreSubtracted) {
    const EffectiveRateContext c{12, 5, 6, Real6(8), Real6(2)};
    // 100 - 2 * 66 / 12 = 89.
    EXPECT_EQ(ResidualAtFixedEnd(c, Real6(100), Real6(0), 1, 1), Real6(89));
}

// -------- the inverses --------

struct InverseCase {
    const char* name;
    RateTerms terms;
};

void PrintTo(const InverseCase& c, std::ostream* os) {
    *os << c.name;
}

class Inverses : public testing::TestWithParam<InverseCase> {};

TEST_P(Inverses, ReproduceTheRateTheyWereGiven) {
    const RateTerms& terms = GetParam().terms;
    for (std::int32_t payout : {9000, 9600, 10000}) {
        for (std::int32_t nominal : {300, 650, 800, 1250}) {
            SCOPED_TRACE(testing::Message() << "payout " << payout << ", nominal " << nominal);
            const std::int32_t effective = EffectiveRateOf(payout, nominal, terms).hundredths;

            const RateResult n = NominalRateFor(payout, effective, terms);
            ASSERT_TRUE(n.ok());
            // The effective rate rises about as fast as the nominal one.
            EXPECT_LE(std::abs(n.hundredths - nominal), 1);
            EXPECT_LE(std::abs(EffectiveRateOf(payout, n.hundredths, terms).hundredths - effective),
                      1);

            const RateResult p = PayoutRateFor(nominal, effective, terms);
            ASSERT_TRUE(p.ok());
            // A hundredth of effective rate is worth several hundredths of payout.
            EXPECT_LE(std::abs(p.hundredths - payout), 10);
            EXPECT_LE(
                std::abs(EffectiveRateOf(p.hundredths, nominal, terms).hundredths - effective), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, Inverses,
    testing::Values(InverseCase{"monthly_five_years", {100, 60, 1, 1, 1}},
                    InverseCase{"monthly_ten_years_and_a_half", {200, 126, 1, 1, 1}},
                    InverseCase{"quarterly_instalments_yearly_repayment", {100, 84, 3, 12, 3}},
                    InverseCase{"monthly_instalments_quarterly_repayment", {100, 120, 1, 3, 12}},
                    InverseCase{"life_insurance", {0, 120, 3, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NominalRateFor, FindsTheRateOfALongFixedPeriod) {
    // Probed at 100 % nominal, a ten-year credit with 2 % repayment is repaid long before the
    // period ends and its effective rate search falls to 0 %; that probe must count as too high.
    for (std::int32_t fixedMonths : {120, 126, 180}) {
        SCOPED_TRACE(fixedMonths);
        const RateTerms terms{200, fixedMonths, 1, 1, 1};
        const std::int32_t effective = EffectiveRateOf(9600, 800, terms).hundredths;
        EXPECT_EQ(NominalRateFor(9600, effective, terms).hundredths, 800);
    }
}

struct EdgeCase {
    const char* name;
    bool solveNominal;  // else the payout rate
    std::int32_t given; // payout rate, or nominal rate
    std::int32_t effective;
    std::int32_t result;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class InverseEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(InverseEdges, TargetsOutsideTheIntervalEndAtItsEdge) {
    const auto& c = GetParam();
    const RateTerms terms{100, 60, 1, 1, 1};
    const RateResult r = c.solveNominal ? NominalRateFor(c.given, c.effective, terms)
                                        : PayoutRateFor(c.given, c.effective, terms);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.hundredths, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InverseEdges,
    testing::Values(EdgeCase{"nominal_for_zero_effective", true, 10000, 0, 0},
                    EdgeCase{"nominal_for_huge_effective", true, 10000, 90000, 20000},
                    EdgeCase{"payout_for_zero_effective", false, 800, 0, 20000},
                    EdgeCase{"payout_for_huge_effective", false, 800, 90000, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// -------- the payout rate of the true effective rate --------

struct ReducedCase {
    const char* name;
    std::int32_t payout, loan, otherCosts, fees;
    std::int32_t reduced;
};

void PrintTo(const ReducedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReducedPayout : public testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedPayout, TakesCostsOffAsDisagio) {
    const auto& c = GetParam();
    EXPECT_EQ(ReducedPayoutRate(c.payout, c.loan, c.otherCosts, c.fees), c.reduced);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReducedPayout,
                         testing::Values(
                             // 1000 DM of a 100000 DM loan are 1 %, the fees 0.5 %.
                             ReducedCase{"costs_and_fees", 10000, 100000, 1000, 50, 9850},
                             ReducedCase{"no_costs", 9600, 100000, 0, 0, 9600},
                             ReducedCase{"half_rounds_to_even_down", 10000, 40000, 2, 0, 10000},
                             ReducedCase{"half_rounds_to_even_up", 10000, 40000, 6, 0, 9998},
                             ReducedCase{"above_half_rounds_up", 10000, 40000, 3, 0, 9999},
                             ReducedCase{"zero_loan", 10000, 0, 1000, 50, 0},
                             ReducedCase{"not_given_counts_zero", 10000, 100000, -1, -1, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrueEffectiveRate, CostsRaiseTheRateAsADisagioWould) {
    const RateTerms terms{100, 60, 1, 1, 1};
    const std::int32_t reduced = ReducedPayoutRate(10000, 100000, 5000, 0);
    EXPECT_EQ(reduced, 9500);
    EXPECT_EQ(EffectiveRateOf(reduced, 800, terms).hundredths,
              EffectiveRateOf(9500, 800, terms).hundredths);
}

} // namespace

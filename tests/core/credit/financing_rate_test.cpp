#include "core/credit/financing_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/credit/effective_rate.h"
#include "schedule_fixtures.h"

namespace domora {
namespace {

using namespace testing_schedules;

struct FlowCase {
    const char* name;
    std::vector<CashFlow> flows;
    std::int32_t expected;
};

class FlowRates : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowRates, BalanceOnTheYearlyAccount) {
    const FinancingRate r = EffectiveRateOfFlows(GetParam().flows);
    ASSERT_TRUE(r.defined);
    EXPECT_EQ(r.hundredths, GetParam().expected);
}

// Within a year the interest is linear; whole years compound.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, FlowRates,
    ::testing::Values(FlowCase{"oneYear", {{0, 100000}, {12, -108000}}, 800},
                      FlowCase{"halfAYearLinear", {{0, 100000}, {6, -104000}}, 800},
                      FlowCase{"twoYearsCompounded", {{0, 100000}, {24, -116640}}, 800},
                      FlowCase{"eighteenMonths", {{0, 100000}, {18, -112320}}, 800},
                      FlowCase{"twoPayoutsInAnyOrder",
                               {{12, -54000}, {0, 50000}, {12, 50000}, {24, -54000}},
                               800},
                      FlowCase{"lessBackThanPaidOut", {{0, 100000}, {12, -95000}}, -500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinancingRate, IsUndefinedWithoutAPayoutOrAPayment) {
    EXPECT_FALSE(EffectiveRateOfFlows(std::vector<CashFlow>{{0, 100000}}).defined);
    EXPECT_FALSE(EffectiveRateOfFlows(std::vector<CashFlow>{{12, -100000}}).defined);
    EXPECT_FALSE(FinancingEffectiveRate(CreditList()).defined);
}

std::int32_t rateOf(const CreditList& credits) {
    const FinancingRate r = FinancingEffectiveRate(credits);
    EXPECT_TRUE(r.defined);
    return r.hundredths;
}

template <class C> std::int32_t rateOfOne(const C& credit) {
    CreditList credits;
    putCredit(credits, 1, credit);
    return rateOf(credits);
}

// A rate compounded monthly as a yearly rate, in 0.01 %.
double yearlyOfMonthly(double percent) {
    return (std::pow(1 + percent / 1200, 12) - 1) * 10000;
}

struct MortgageCase {
    const char* name;
    std::int32_t nominal;
    std::int32_t repayment;
};

class OneMortgage : public ::testing::TestWithParam<MortgageCase> {};

// A mortgage paid out in full at one rate for its whole run costs the rate of its single
// credit by the price-quotation rules.
TEST_P(OneMortgage, AgreesWithTheSingleCreditRate) {
    MortgageCredit m = fixedMortgage();
    m.nominalRate = m.rateAfterFixed = GetParam().nominal;
    m.initialRepaymentRate = GetParam().repayment;
    const RateResult single = EffectiveRateOf(10000, m.nominalRate,
                                              {m.initialRepaymentRate, 120, 1, 1, 1});
    EXPECT_NEAR(rateOfOne(m), single.hundredths, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, OneMortgage,
                         ::testing::Values(MortgageCase{"eightAndOne", 800, 100},
                                           MortgageCase{"sixAndThree", 600, 300},
                                           MortgageCase{"tenAndTwo", 1000, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FinancingRate, CostsAndPremiumsMakeTheFinancingDearer) {
    const std::int32_t plain = rateOfOne(fixedMortgage());
    MortgageCredit withDisagio = fixedMortgage();
    withDisagio.payoutRate = 9500;
    MortgageCredit withFees = fixedMortgage();
    withFees.otherCosts = 2000;
    MortgageCredit withPremium = fixedMortgage();
    withPremium.insurancePremium = 50;
    EXPECT_GT(rateOfOne(withDisagio), plain + 40);
    EXPECT_GT(rateOfOne(withFees), plain + 15);
    EXPECT_GT(rateOfOne(withPremium), plain + 40);
}

TEST(FinancingRate, ALifeInsuranceLoanCostsItsInterestWhateverItsContributions) {
    LifeInsuranceCredit v = lifeInsurance();
    const std::int32_t rate = rateOfOne(v);
    EXPECT_NEAR(rate, yearlyOfMonthly(6.60), 1);
    v.insuranceContribution = 0;
    EXPECT_EQ(rateOfOne(v), rate);
}

TEST(FinancingRate, TheBuildingSocietyLoanCountsTheSavingsAsTheHouseholdsOwn) {
    // 60000 DM of loan at 4.50 %: the savings are no payout.
    BuildingSavingsCredit b = buildingSavings();
    EXPECT_NEAR(rateOfOne(b), yearlyOfMonthly(4.50), 1);
    // The contract's fees are paid at the start.
    b.feesRate = 100;
    EXPECT_GT(rateOfOne(b), yearlyOfMonthly(4.50) + 10);
    const std::vector<CashFlow> flows = [&] {
        CreditList credits;
        putCredit(credits, 1, b);
        auto calculated = calculate(credits);
        return FinancingCashFlows(calculated->set, credits);
    }();
    ASSERT_FALSE(flows.empty());
    EXPECT_EQ(flows.front().month, 0);
    EXPECT_DOUBLE_EQ(flows.front().amount, 60000 - 1000);
}

TEST(FinancingRate, OfTwoCreditsLiesBetweenTheirRates) {
    MortgageCredit dear = fixedMortgage();
    dear.nominalRate = dear.rateAfterFixed = 900;
    MortgageCredit cheap = fixedMortgage(monthOf(7, 1994));
    cheap.nominalRate = cheap.rateAfterFixed = 500;
    CreditList both;
    putCredit(both, 1, dear);
    putCredit(both, 3, cheap);
    const std::int32_t together = rateOf(both);
    EXPECT_GT(together, rateOfOne(cheap) + 50);
    EXPECT_LT(together, rateOfOne(dear) - 50);
}

TEST(FinancingRate, ADebtLeftAfterFortyYearsIsPaidAtTheirEnd) {
    MortgageCredit m = fixedMortgage();
    m.initialRepaymentRate = 0;
    // Interest only: the whole loan is still owed after 480 months.
    EXPECT_NEAR(rateOfOne(m), yearlyOfMonthly(8.0), 1);
}

} // namespace
} // namespace domora

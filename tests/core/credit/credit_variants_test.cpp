#include "core/credit/credit_variants.h"

#include <gtest/gtest.h>

#include "core/base/amount.h"
#include "schedule_fixtures.h"

namespace domora {
namespace {

using namespace testing_schedules;

TEST(CreditVariants, ScalingKeepsTheSharesAndWhatDoesNotFollowTheSize) {
    CreditList credits;
    MortgageCredit m = fixedMortgage();
    m.otherCosts = kNotGiven;
    m.insurancePremium = 30;
    m.specialRepayments[2] = 1000;
    putCredit(credits, 1, m);
    BuildingSavingsCredit b = buildingSavings(); // loan part 60000
    putCredit(credits, 2, b);
    LifeInsuranceCredit v = lifeInsurance();
    v.loanAmount = 40000;
    putCredit(credits, 5, v);
    ASSERT_EQ(creditsSize(credits), 200000);

    const CreditList half = scaledCredits(credits, 100000);
    EXPECT_EQ(creditsSize(half), 100000);
    const auto* hm = half.creditAt<MortgageCredit>(1);
    ASSERT_NE(hm, nullptr);
    EXPECT_EQ(hm->loanAmount, 50000);
    EXPECT_EQ(hm->payoutAmount, 50000);
    EXPECT_EQ(hm->specialRepayments[2], 500);
    EXPECT_EQ(hm->otherCosts, kNotGiven);
    EXPECT_EQ(hm->insurancePremium, 30);
    EXPECT_EQ(hm->nominalRate, m.nominalRate);
    const auto* hb = half.creditAt<BuildingSavingsCredit>(2);
    ASSERT_NE(hb, nullptr);
    EXPECT_EQ(hb->contractSum, 50000);
    EXPECT_EQ(hb->savedBalance, 20000);
    const auto* hv = half.creditAt<LifeInsuranceCredit>(5);
    ASSERT_NE(hv, nullptr);
    EXPECT_EQ(hv->loanAmount, 20000);
    EXPECT_EQ(hv->insuranceContribution, 100);
    EXPECT_EQ(half.kind(3), CreditKind::Empty);
}

TEST(CreditVariants, PayoffMonthsOfTheEngine) {
    auto variant = makeVariantSchedules();
    const CreditSchedule* s = calculateAlone(fixedMortgage(), *variant);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(payoffMonths(*s, variant->set), 331);
    MortgageCredit never = fixedMortgage();
    never.initialRepaymentRate = 0;
    s = calculateAlone(never, *variant);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(payoffMonths(*s, variant->set), -1);
}

} // namespace
} // namespace domora

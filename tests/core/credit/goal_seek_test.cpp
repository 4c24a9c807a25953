#include "core/credit/goal_seek.h"

#include <gtest/gtest.h>

#include "core/credit/credit_variants.h"
#include "schedule_fixtures.h"

namespace domora {
namespace {

using testing_schedules::fixedMortgage;

MortgageCredit mortgage(std::int32_t loan, std::int32_t nominal, std::int32_t repayment,
                        std::int32_t period = 1) {
    MortgageCredit m = fixedMortgage();
    m.loanAmount = loan;
    m.payoutAmount = loan;
    m.nominalRate = nominal;
    m.rateAfterFixed = nominal;
    m.initialRepaymentRate = repayment;
    m.instalmentPeriod = m.repaymentPeriod = m.interestPeriod = period;
    return m;
}

MortgageCredit withRate(MortgageCredit m, std::int32_t repayment) {
    m.initialRepaymentRate = repayment;
    return m;
}

struct TermCase {
    const char* name;
    MortgageCredit credit;
    int targetMonths;
};

class RepaymentForTermCases : public ::testing::TestWithParam<TermCase> {};

// The answer pays off within the target on the engine; a hundredth less does not.
TEST_P(RepaymentForTermCases, IsTheSmallestRepaymentThatPaysOffInTime) {
    const TermCase& c = GetParam();
    const GoalSeekAnswer a = RepaymentForTerm(c.credit, c.targetMonths);
    ASSERT_TRUE(a.ok()) << describe(a.error);
    const int term = termOf(withRate(c.credit, a.initialRepaymentRate));
    EXPECT_GE(term, 0);
    EXPECT_LE(term, c.targetMonths);
    EXPECT_EQ(a.termMonths, term);
    const int slower = termOf(withRate(c.credit, a.initialRepaymentRate - 1));
    EXPECT_TRUE(slower < 0 || slower > c.targetMonths) << slower;
}

INSTANTIATE_TEST_SUITE_P(
    Credits, RepaymentForTermCases,
    ::testing::Values(TermCase{"the331MonthsOfOnePercent", mortgage(100000, 800, 100), 331},
                      TermCase{"twentyYears", mortgage(250000, 725, 100), 240},
                      TermCase{"tenYearsQuarterly", mortgage(80000, 900, 100, 3), 120},
                      TermCase{"yearlyInstalments", mortgage(150000, 650, 200, 12), 300},
                      TermCase{"twoMonths", mortgage(100000, 800, 100), 2},
                      TermCase{"aDearerRateAfterTheFixedPeriod",
                               [] {
                                   MortgageCredit m = mortgage(200000, 600, 100);
                                   m.rateAfterFixed = 950;
                                   return m;
                               }(),
                               180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoalSeek, TheExampleMortgageNeedsOnePercentFor331Months) {
    const MortgageCredit m = mortgage(100000, 800, 300);
    EXPECT_EQ(RepaymentForTerm(m, 331).initialRepaymentRate, 100);
    const GoalSeekAnswer byInstalment = TermForInstalment(m, 75000);
    EXPECT_EQ(byInstalment.initialRepaymentRate, 100);
    EXPECT_EQ(byInstalment.termMonths, 331);
    EXPECT_EQ(LoanForInstalment(mortgage(5000, 800, 100), 75000).loanAmount, 100000);
}

struct InstalmentCase {
    const char* name;
    MortgageCredit credit;
    std::int64_t cents;
};

class InstalmentCases : public ::testing::TestWithParam<InstalmentCase> {};

// The repayment's instalment is at most the given one and a hundredth more exceeds it; the
// term is the engine's.
TEST_P(InstalmentCases, TheTermOfTheLargestRepaymentWithinTheInstalment) {
    const InstalmentCase& c = GetParam();
    const GoalSeekAnswer a = TermForInstalment(c.credit, c.cents);
    ASSERT_TRUE(a.ok()) << describe(a.error);
    EXPECT_LE(instalmentCentsOf(withRate(c.credit, a.initialRepaymentRate)), c.cents);
    EXPECT_GT(instalmentCentsOf(withRate(c.credit, a.initialRepaymentRate + 1)), c.cents);
    EXPECT_EQ(a.termMonths, termOf(withRate(c.credit, a.initialRepaymentRate)));
}

// The loan's instalment is at most the given one and a DM more exceeds it.
TEST_P(InstalmentCases, TheLargestLoanWithinTheInstalment) {
    const InstalmentCase& c = GetParam();
    const GoalSeekAnswer a = LoanForInstalment(c.credit, c.cents);
    ASSERT_TRUE(a.ok()) << describe(a.error);
    MortgageCredit at = c.credit;
    at.loanAmount = a.loanAmount;
    EXPECT_LE(instalmentCentsOf(at), c.cents);
    at.loanAmount = a.loanAmount + 1;
    EXPECT_GT(instalmentCentsOf(at), c.cents);
    EXPECT_EQ(a.termMonths, termOf(withAnswer(c.credit, a)));
    EXPECT_EQ(withAnswer(c.credit, a).loanAmount, a.loanAmount);
}

INSTANTIATE_TEST_SUITE_P(
    Credits, InstalmentCases,
    ::testing::Values(InstalmentCase{"cents", mortgage(100000, 800, 100), 80012},
                      InstalmentCase{"quarterly", mortgage(120000, 875, 150, 3), 120000},
                      InstalmentCase{"large", mortgage(900000, 700, 100), 1234567},
                      InstalmentCase{"neverPaidOffInFortyYears", mortgage(100000, 800, 100),
                                     66700}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoalSeek, ANeverEndingTermIsReportedAsSuch) {
    // 667.00 DM leaves 0.33 DM of repayment a month: not paid off in forty years.
    const GoalSeekAnswer a = TermForInstalment(mortgage(100000, 800, 100), 66700);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.initialRepaymentRate, 0);
    EXPECT_EQ(a.termMonths, -1);
}

struct ErrorCase {
    const char* name;
    GoalSeekAnswer answer;
    GoalSeekError expected;
};

class GoalSeekErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GoalSeekErrors, AreReported) {
    EXPECT_EQ(GetParam().answer.error, GetParam().expected);
    EXPECT_FALSE(messageOf(GetParam().expected).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GoalSeekErrors,
    ::testing::Values(
        ErrorCase{"variableRate", RepaymentForTerm(testing_schedules::variableMortgage(900), 240),
                  GoalSeekError::NotFixedRate},
        ErrorCase{"noLoan", RepaymentForTerm(mortgage(0, 800, 100), 240), GoalSeekError::NoLoan},
        ErrorCase{"termZero", RepaymentForTerm(mortgage(100000, 800, 100), 0),
                  GoalSeekError::TermOutOfRange},
        ErrorCase{"termBeyondTheSchedules", RepaymentForTerm(mortgage(100000, 800, 100), 479),
                  GoalSeekError::TermOutOfRange},
        ErrorCase{"belowTheInterest", TermForInstalment(mortgage(100000, 800, 100), 66600),
                  GoalSeekError::InstalmentBelowInterest},
        ErrorCase{"noInstalment", LoanForInstalment(mortgage(100000, 800, 100), 0),
                  GoalSeekError::InstalmentOutOfRange},
        ErrorCase{"lessThanOneDmOfLoan", LoanForInstalment(mortgage(100000, 800, 5000), 1),
                  GoalSeekError::InstalmentTooSmall}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace domora

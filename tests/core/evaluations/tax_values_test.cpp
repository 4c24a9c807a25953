// The values of the tax table: summary and detail values, the year count, the savings.

#include <string>

#include <gtest/gtest.h>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/income_tax_tariff.h"
#include "core/evaluations/tax_components.h"
#include "core/evaluations/tax_values.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

std::int32_t summary(const TaxInputs& in, TaxSummary kind, int a) {
    return TaxSummaryValue(in, int(kind), a);
}

TEST(TaxSummary, AHouseholdWithoutTheHomeBenefits) {
    // Single, 60,000 DM salary: taxable 57,892 DM. Moved in January 1994, built for
    // 300,000 DM: 6 % of 330,000 DM basic subsidy and 12,000 DM interest deduction.
    TaxPlan plan;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(summary(in, TaxSummary::IncomeWithoutHome, 0), 57892);
    const std::int32_t tax = roundedDm(IncomeTaxTariff(Real6(57892), false));
    EXPECT_EQ(summary(in, TaxSummary::TaxWithoutHome, 0), tax);
    EXPECT_EQ(summary(in, TaxSummary::HomeDeductions, 0), 19800 + 12000);
    EXPECT_EQ(summary(in, TaxSummary::IncomeWithHome, 0), 57892 - 31800);
    const std::int32_t taxWithHome = roundedDm(IncomeTaxTariff(Real6(57892 - 31800), false));
    EXPECT_EQ(summary(in, TaxSummary::TaxWithHome, 0), taxWithHome);
    EXPECT_EQ(summary(in, TaxSummary::TaxSaving, 0), tax - taxWithHome);
    EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::BasicSubsidy), 0), 19800);
    EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), 0), 12000);
    EXPECT_EQ(TaxSummaryValue(in, 7, 0), 0);
    EXPECT_EQ(TaxDetailValue(in, 0, 0), 0);
}

struct FloorCase {
    const char* name;
    std::int32_t monthlySalary;
    std::int32_t childAllowances;
};

class TaxWithHomeFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(TaxWithHomeFloor, ValuesFourAndFiveNeverGoBelowZero) {
    TaxPlan plan;
    plan.person.buyer.monthlySalary = GetParam().monthlySalary;
    plan.person.buyer.childAllowances = GetParam().childAllowances;
    const TaxInputs in = plan.prepare();
    for (int a = 0; a < 8; ++a) {
        SCOPED_TRACE(a);
        EXPECT_GE(summary(in, TaxSummary::IncomeWithHome, a), 0);
        EXPECT_GE(summary(in, TaxSummary::TaxWithHome, a), 0);
        EXPECT_EQ(summary(in, TaxSummary::TaxSaving, a),
                  summary(in, TaxSummary::TaxWithoutHome, a) -
                      summary(in, TaxSummary::TaxWithHome, a));
    }
    EXPECT_EQ(summary(in, TaxSummary::TaxWithHome, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Households, TaxWithHomeFloor,
                         ::testing::Values(
                             // Deductions above the income.
                             FloorCase{"DeductionsAboveTheIncome", 1500, 0},
                             // A tax below the child building allowance.
                             FloorCase{"TaxBelowTheChildAllowance", 4600, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaxSummary, ARentAboveTheDeductionsCostsTax) {
    // 36,000 DM rent a year against 16,000 DM interest and 7,500 DM depreciation.
    TaxPlan plan;
    plan.property.rentedArea = 100;
    plan.property.monthlyRent = 300000;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(summary(in, TaxSummary::IncomeWithHome, 0), 57892 + 36000 - 23500);
    EXPECT_LT(summary(in, TaxSummary::TaxSaving, 0), 0);
}

TEST(TaxSummary, AnEmptyMoveInDateLeavesOnlyTheModernisationSubsidy) {
    TaxPlan plan;
    plan.property.goal = Goal::Buy;
    plan.property.purchaseDate = monthOf(1, 1994);
    plan.property.priceOrSiteCosts = 300000;
    plan.property.renovationOrBuildCosts = 0;
    plan.property.developmentAreaAct = 1;
    plan.property.modernisationCosts = 30000;
    plan.property.moveInDate = MonthDate(-1);
    plan.person.buyer.childAllowances = 200;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(in.basis.moveInYearIndex, -94);
    EXPECT_EQ(TaxYearCount(in.basis), -86);
    EXPECT_EQ(TotalTaxSaving(in), 0);
    EXPECT_EQ(TaxTableValue(in, 0, 0), -1);
    for (int a = 0; a < 12; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::BasicSubsidy), a), a < 10 ? 3000 : 0);
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), a), 0);
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::ChildBuildingAllowance), a), 0);
        EXPECT_EQ(MonthsOccupied(in, a), 12);
        EXPECT_EQ(InterestOfYear(in, a, true), InterestOfYear(in, a, false));
    }
}

struct YearCountCase {
    const char* name;
    std::int32_t studyArea;
    MonthDate moveIn;
    int count;
};

class TaxYears : public ::testing::TestWithParam<YearCountCase> {};

TEST_P(TaxYears, CountTheYearsOfTheTable) {
    TaxPlan plan;
    plan.property.studyArea = GetParam().studyArea;
    plan.property.moveInDate = GetParam().moveIn;
    const TaxInputs in = plan.prepare();
    const int n = GetParam().count;
    EXPECT_EQ(TaxYearCount(in.basis), n);
    EXPECT_EQ(TaxTableValue(in, 0, n - 1), 1994 + n - 1);
    EXPECT_EQ(TaxTableValue(in, 13, n), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, TaxYears,
    ::testing::Values(YearCountCase{"OwnUseMovedInAtTheStart", 0, monthOf(1, 1994), 8},
                      YearCountCase{"OwnUseMovedInTwoYearsLater", 0, monthOf(5, 1996), 10},
                      YearCountCase{"WithAnOffice", 10, monthOf(1, 1994), 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaxTable, CodesNameTheValues) {
    TaxPlan plan;
    const TaxInputs in = plan.prepare();
    for (int kind = 1; kind <= kTaxValueKinds; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(TaxTableValue(in, 10 + kind, 2), TaxSummaryValue(in, kind, 2));
        EXPECT_EQ(TaxTableValue(in, 20 + kind, 2), TaxDetailValue(in, kind, 2));
    }
    for (int code : {1, 10, 17, 20, 27})
        EXPECT_EQ(TaxTableValue(in, code, 2), 0) << code;
}

TEST(TaxSavings, MonthsShareTheirYearsSaving) {
    TaxPlan plan;
    plan.setCredit(interestOnly(200000, 800, monthOf(3, 1994)));
    plan.property.moveInDate = monthOf(3, 1994);
    const TaxInputs in = plan.prepare();
    const std::int32_t first = YearlyTaxSaving(in, 1);
    const std::int32_t second = YearlyTaxSaving(in, 2);
    EXPECT_EQ(first, summary(in, TaxSummary::TaxSaving, 0));
    // The start year has ten months of the financing.
    EXPECT_EQ(MonthlyTaxSaving(in, 0), first / 10);
    EXPECT_EQ(MonthlyTaxSaving(in, 9), first / 10);
    EXPECT_EQ(MonthlyTaxSaving(in, 10), second / 12);
    std::int32_t total = 0;
    for (int n = 1; n <= 8; ++n)
        total += YearlyTaxSaving(in, n);
    EXPECT_EQ(TotalTaxSaving(in), total);
}

} // namespace

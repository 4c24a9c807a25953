// The pieces of a tax year: depreciation, interest, costs before the move-in, the subsidy
// windows, the interest deduction and the child building allowance.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/evaluations/tax_components.h"
#include "core/evaluations/tax_values.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

// Everything rented out: the rental depreciation is the building's.
TaxPlan fullyRented(DepreciationMethod method, bool special) {
    TaxPlan plan;
    plan.property.rentedArea = 100;
    plan.property.monthlyRent = 200000;
    plan.property.renovationOrBuildCosts = 400000;
    plan.property.depreciationMethod = method;
    plan.property.specialDepreciation = special;
    return plan;
}

struct DepreciationCase {
    const char* name;
    DepreciationMethod method;
    bool special;
    std::vector<std::pair<int, double>> yearsAndAmounts;
};

class Depreciation : public ::testing::TestWithParam<DepreciationCase> {};

TEST_P(Depreciation, FollowsItsFormAndAddsUpToTheWholeBuilding) {
    const DepreciationCase& c = GetParam();
    TaxPlan plan = fullyRented(c.method, c.special);
    const TaxInputs in = plan.prepare();
    for (const auto& [a, amount] : c.yearsAndAmounts)
        EXPECT_NEAR(RentalDepreciation(in, a).toDouble(), amount, 1e-6) << "year " << a;
    double total = 0;
    for (int a = 0; a < 60; ++a)
        total += RentalDepreciation(in, a).toDouble();
    EXPECT_NEAR(total, 400000, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Depreciation,
    ::testing::Values(
        DepreciationCase{
            "Linear25", DepreciationMethod::Linear25, false, {{0, 10000}, {39, 10000}, {40, 0}}},
        DepreciationCase{"Linear25Special",
                         DepreciationMethod::Linear25,
                         true,
                         {{0, 210000}, {19, 10000}, {20, 0}}},
        DepreciationCase{
            "Linear20", DepreciationMethod::Linear20, false, {{0, 8000}, {49, 8000}, {50, 0}}},
        DepreciationCase{"Linear20Special",
                         DepreciationMethod::Linear20,
                         true,
                         {{0, 208000}, {24, 8000}, {25, 0}}},
        DepreciationCase{"DecliningOld",
                         DepreciationMethod::DecliningOld,
                         false,
                         {{7, 20000}, {8, 10000}, {13, 10000}, {14, 5000}, {49, 5000}, {50, 0}}},
        DepreciationCase{"DecliningOldSpecial",
                         DepreciationMethod::DecliningOld,
                         true,
                         {{0, 220000}, {7, 20000}, {11, 10000}, {12, 0}}},
        DepreciationCase{"DecliningNew",
                         DepreciationMethod::DecliningNew,
                         false,
                         {{3, 28000}, {4, 20000}, {10, 8000}, {16, 5000}, {39, 5000}, {40, 0}}},
        DepreciationCase{"DecliningNewSpecial",
                         DepreciationMethod::DecliningNew,
                         true,
                         {{0, 228000}, {4, 20000}, {8, 8000}, {9, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Depreciation, WithoutARentedPartAllRentalValuesAreZero) {
    TaxPlan plan;
    plan.property.depreciationMethod = DepreciationMethod::DecliningNew;
    plan.property.monthlyRent = 100000;
    const TaxInputs in = plan.prepare();
    for (int a = 0; a < 40; ++a) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(PropertyRentIncome(in, a).isZero());
        EXPECT_TRUE(RentalDepreciation(in, a).isZero());
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::RentIncome), a), 0);
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::RentalDeductions), a), 0);
    }
}

TEST(Depreciation, TheOfficeStartsInTheMoveInYear) {
    TaxPlan plan;
    plan.property.studyArea = 10;
    plan.property.moveInDate = monthOf(6, 1995);
    const TaxInputs in = plan.prepare();
    EXPECT_TRUE(OfficeDepreciation(in, 0).isZero());
    // Completed in 1994: 5 % for eight years, then 2.5 % and 1.25 %.
    EXPECT_NEAR(OfficeDepreciation(in, 1).toDouble(), 1500, 1e-6);
    EXPECT_NEAR(OfficeDepreciation(in, 8).toDouble(), 750, 1e-6);
    EXPECT_NEAR(OfficeDepreciation(in, 39).toDouble(), 375, 1e-6);
    EXPECT_TRUE(OfficeDepreciation(in, 40).isZero());
    // Acquired before February 1989: 2 % for forty years.
    plan.property.completionDate = monthOf(1, 1989);
    const TaxInputs old = plan.prepare();
    EXPECT_NEAR(OfficeDepreciation(old, 1).toDouble(), 600, 1e-6);
}

struct InterestCase {
    const char* name;
    MonthDate moveIn;
    double interestFromMoveIn; // of year index 0
};

class InterestFromMoveIn : public ::testing::TestWithParam<InterestCase> {};

// 2000 DM interest a month from March 1994.
TEST_P(InterestFromMoveIn, CountsTheMonthsOfTheFinancing) {
    TaxPlan plan;
    plan.setCredit(interestOnly(240000, 1000, monthOf(3, 1994)));
    plan.property.moveInDate = GetParam().moveIn;
    const TaxInputs in = plan.prepare();
    EXPECT_NEAR(InterestOfYear(in, 0, true).toDouble(), GetParam().interestFromMoveIn, 1e-6);
    EXPECT_NEAR(InterestOfYear(in, 0, false).toDouble(), 20000, 1e-6);
    EXPECT_NEAR(InterestOfYear(in, 2, true).toDouble(), 24000, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(MoveIns, InterestFromMoveIn,
                         ::testing::Values(InterestCase{"BeforeTheStartInItsYear", monthOf(1, 1994),
                                                        20000},
                                           InterestCase{"AtTheStart", monthOf(3, 1994), 20000},
                                           InterestCase{"AfterTheStart", monthOf(5, 1994), 16000},
                                           InterestCase{"InDecember", monthOf(12, 1994), 2000},
                                           InterestCase{"TheYearBefore", monthOf(12, 1993), 20000},
                                           InterestCase{"TheYearAfter", monthOf(1, 1995), 0},
                                           InterestCase{"NotGiven", MonthDate(-1), 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterestFromMoveIn, AFinancingWithoutCreditsReadsNothingOutsideItsSchedule) {
    TaxPlan plan;
    plan.credits = CreditList();
    plan.property.moveInDate = MonthDate(-1);
    const TaxInputs in = plan.prepare();
    ASSERT_EQ(in.schedules.FinancingStart().raw, 0);
    for (int a = 0; a < 42; ++a) {
        EXPECT_TRUE(InterestOfYear(in, a, true).isZero());
        EXPECT_TRUE(PreOccupancyCosts(in, a).isZero());
    }
}

struct PreOccupancyCase {
    const char* name;
    MonthDate moveIn;
    std::int32_t rentedArea;
    std::vector<double> costs; // year index 0, 1, 2
};

class PreOccupancy : public ::testing::TestWithParam<PreOccupancyCase> {};

// 2000 DM interest a month from January 1994, a disagio of 4800 DM and 500 DM of other costs.
TEST_P(PreOccupancy, InterestAndCreditCostsBeforeTheMoveIn) {
    const PreOccupancyCase& c = GetParam();
    TaxPlan plan;
    MortgageCredit m = interestOnly(240000, 1000, monthOf(1, 1994));
    m.payoutRate = 9800;
    m.otherCosts = 500;
    plan.setCredit(m);
    plan.property.moveInDate = c.moveIn;
    plan.property.rentedArea = c.rentedArea;
    const TaxInputs in = plan.prepare();
    for (std::size_t a = 0; a < c.costs.size(); ++a)
        EXPECT_NEAR(PreOccupancyCosts(in, int(a)).toDouble(), c.costs[a], 1e-6) << "year " << a;
}

INSTANTIATE_TEST_SUITE_P(
    MoveIns, PreOccupancy,
    ::testing::Values(PreOccupancyCase{"InTheStartYear", monthOf(11, 1994), 0, {25300, 0, 0}},
                      PreOccupancyCase{"TheYearAfter", monthOf(3, 1995), 0, {29300, 4000, 0}},
                      PreOccupancyCase{"AtTheStart", monthOf(1, 1994), 0, {0, 0, 0}},
                      PreOccupancyCase{"HalfRented", monthOf(11, 1994), 50, {12650, 0, 0}},
                      PreOccupancyCase{"AllRented", monthOf(11, 1994), 100, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SubsidyCase {
    const char* name;
    MonthDate acquisition;
    std::int32_t monthlySalary;
    std::uint8_t section10e;
    std::vector<std::int32_t> subsidies; // year indexes 0..9
};

class SubsidyWindow : public ::testing::TestWithParam<SubsidyCase> {};

// A new house bought for 200,000 DM (50,000 DM of it land): a subsidy base of 175,000 DM.
TEST_P(SubsidyWindow, GivesItsRatesForItsYears) {
    const SubsidyCase& c = GetParam();
    TaxPlan plan;
    plan.property.goal = Goal::Buy;
    plan.property.completionDate = c.acquisition;
    plan.property.purchaseDate = c.acquisition;
    plan.property.moveInDate = c.acquisition;
    plan.property.priceOrSiteCosts = 200000;
    plan.property.renovationOrBuildCosts = 0;
    plan.property.landCost = 50000;
    plan.person.buyer.monthlySalary = c.monthlySalary;
    plan.person.buyer.section10eApplicable = c.section10e;
    plan.setCredit(interestOnly(100000, 800, c.acquisition));
    const TaxInputs in = plan.prepare();
    ASSERT_EQ(in.basis.subsidyBase.toDouble(), 175000.0);
    for (int a = 0; a < 10; ++a)
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::BasicSubsidy), a), c.subsidies[std::size_t(a)])
            << "year " << a;
}

const std::vector<std::int32_t> kFivePercentForEight = {8750, 8750, 8750, 8750, 8750,
                                                        8750, 8750, 8750, 0,    0};
const std::vector<std::int32_t> kSixThenFive = {10500, 10500, 10500, 10500, 8750,
                                                8750,  8750,  8750,  0,     0};
const std::vector<std::int32_t> kNone(10, 0);

INSTANTIATE_TEST_SUITE_P(
    Acquisitions, SubsidyWindow,
    ::testing::Values(
        SubsidyCase{"September1991", monthOf(9, 1991), 5000, 1, kFivePercentForEight},
        SubsidyCase{"October1991", monthOf(10, 1991), 5000, 1, kSixThenFive},
        SubsidyCase{"November1991", monthOf(11, 1991), 5000, 1, kSixThenFive},
        // From 1992 the income limit of 120,000 DM (single) applies.
        SubsidyCase{"1992BelowTheIncomeLimit", monthOf(1, 1992), 5000, 1, kSixThenFive},
        SubsidyCase{"1992AboveTheIncomeLimit", monthOf(1, 1992), 15000, 1, kNone},
        SubsidyCase{"1991AboveTheIncomeLimit", monthOf(11, 1991), 15000, 1, kSixThenFive},
        SubsidyCase{"Section10eNotApplicable", monthOf(1, 1993), 5000, 0, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Built and moved into in November 1994, 2000 DM interest a month: 4000 DM in the move-in year.
TaxPlan movedInNovember1994() {
    TaxPlan plan;
    plan.property.completionDate = monthOf(11, 1994);
    plan.property.moveInDate = monthOf(11, 1994);
    plan.setCredit(interestOnly(240000, 1000, monthOf(1, 1994)));
    return plan;
}

TEST(InterestDeduction, ThreeYearsFromTheMoveInAndTheCarryOverInTheFourth) {
    TaxPlan plan = movedInNovember1994();
    const TaxInputs in = plan.prepare();
    const std::vector<std::int32_t> expected = {4000, 12000, 12000, 8000, 0, 0};
    for (int a = 0; a < int(expected.size()); ++a)
        EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), a),
                  expected[std::size_t(a)])
            << "year " << a;
    EXPECT_NEAR(in.basis.interestCarryOver.toDouble(), 8000, 1e-6);
}

TEST(InterestDeduction, TheFourthYearUsesTheCarryOverLastSet) {
    TaxPlan plan = movedInNovember1994();
    const TaxInputs in = plan.prepare();
    // Not evaluated yet: nothing carried over.
    EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), 3), 0);
    EXPECT_GT(TaxSummaryValue(in, int(TaxSummary::HomeDeductions), 0), 0);
    EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), 3), 8000);
}

struct DeductionWindowCase {
    const char* name;
    Goal goal;
    MonthDate completion;
    MonthDate purchase;
    bool applies;
};

class InterestDeductionWindow : public ::testing::TestWithParam<DeductionWindowCase> {};

TEST_P(InterestDeductionWindow, NewHomesAcquiredFromOctober1991To1994) {
    const DeductionWindowCase& c = GetParam();
    TaxPlan plan;
    plan.property.goal = c.goal;
    plan.property.completionDate = c.completion;
    plan.property.purchaseDate = c.purchase;
    plan.property.moveInDate = monthOf(1, 1994);
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(TaxDetailValue(in, int(TaxDetail::InterestDeduction), 0), c.applies ? 12000 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Acquisitions, InterestDeductionWindow,
    ::testing::Values(
        DeductionWindowCase{"BuiltSeptember1991", Goal::Build, monthOf(9, 1991), {}, false},
        DeductionWindowCase{"BuiltOctober1991", Goal::Build, monthOf(10, 1991), {}, true},
        DeductionWindowCase{"BuiltDecember1994", Goal::Build, monthOf(12, 1994), {}, true},
        DeductionWindowCase{"BuiltJanuary1995", Goal::Build, monthOf(1, 1995), {}, false},
        DeductionWindowCase{"BoughtInTheYearOfCompletion", Goal::Buy, monthOf(2, 1993),
                            monthOf(11, 1993), true},
        DeductionWindowCase{"BoughtOld", Goal::Buy, monthOf(2, 1980), monthOf(11, 1993), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChildCase {
    const char* name;
    MonthDate acquisition;
    FamilyStatus status;
    std::int32_t buyerAllowances;
    std::int32_t coBuyerAllowances;
    std::int32_t monthlySalary;
    double allowance;
};

class ChildBuilding : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildBuilding, PerWholeChildByAcquisition) {
    const ChildCase& c = GetParam();
    TaxPlan plan;
    plan.property.completionDate = c.acquisition;
    plan.person.buyer.familyStatus = c.status;
    plan.person.buyer.childAllowances = c.buyerAllowances;
    plan.person.coBuyer.childAllowances = c.coBuyerAllowances;
    plan.person.buyer.monthlySalary = c.monthlySalary;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(ChildBuildingAllowance(in, 0).toDouble(), c.allowance);
    EXPECT_EQ(ChildBuildingAllowance(in, 7).toDouble(), c.allowance);
    EXPECT_TRUE(ChildBuildingAllowance(in, 8).isZero());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildBuilding,
    ::testing::Values(
        ChildCase{"Before1987", monthOf(12, 1986), FamilyStatus::Single, 200, 0, 5000, 0},
        ChildCase{"In1989", monthOf(6, 1989), FamilyStatus::Single, 200, 0, 5000, 1200},
        ChildCase{"In1990", monthOf(6, 1990), FamilyStatus::Single, 200, 0, 5000, 1500},
        ChildCase{"In1991AboveTheLimit", monthOf(6, 1991), FamilyStatus::Single, 200, 0, 15000,
                  2000},
        ChildCase{"HalfAllowancesAreDropped", monthOf(6, 1994), FamilyStatus::Single, 250, 0, 5000,
                  2000},
        ChildCase{"CoBuyerCountsWhenMarried", monthOf(6, 1994), FamilyStatus::MarriedOneEarner, 150,
                  150, 5000, 3000},
        ChildCase{"CoBuyerIgnoredWhenSingle", monthOf(6, 1994), FamilyStatus::Single, 150, 150,
                  5000, 1000},
        ChildCase{"From1992AboveTheLimit", monthOf(6, 1994), FamilyStatus::Single, 200, 0, 15000,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaxableIncome, SalaryLessDeductionsAndTheChildAllowance) {
    TaxPlan plan;
    plan.person.buyer.childAllowances = 100;
    plan.person.buyer.incomeIncrease = 300;
    plan.person.capitalIncome = 7000;
    plan.person.otherIncome = 1000;
    const TaxInputs in = plan.prepare();
    // 60,000 + 900 capital above 6,100 + 1,000 - 2,000 - 108 - 2,052.
    EXPECT_NEAR(TaxableIncomeWithoutHome(in, 0).toDouble(), 57740, 1e-6);
    // The salary grows by 3 % a year.
    EXPECT_NEAR(TaxableIncomeWithoutHome(in, 1).toDouble(), 57740 + 1800, 1e-6);
    plan.person.buyer.familyStatus = FamilyStatus::MarriedTwoEarners;
    plan.person.coBuyer.salaryMonths = 1200;
    plan.person.coBuyer.monthlySalary = 2000;
    plan.person.coBuyer.childAllowances = 100;
    const TaxInputs couple = plan.prepare();
    // Allowances 12,200 (no capital part) and 4,104 per child for both.
    EXPECT_NEAR(TaxableIncomeWithoutHome(couple, 0).toDouble(),
                60000 + 1000 - 2000 - 108 - 4104 + 24000 - 4104, 1e-6);
}

TEST(ChurchTax, TwoEarnersAtNineAndEightPercentPayTheMean) {
    TaxPlan plan;
    plan.person.buyer.familyStatus = FamilyStatus::MarriedTwoEarners;
    plan.person.buyer.churchTaxRate = 900;
    plan.person.coBuyer.churchTaxRate = 800;
    const TaxInputs in = plan.prepare();
    // 8,208 DM by the splitting tariff, times 1.085.
    EXPECT_NEAR(IncomeTaxWithChurchTax(in, Real6(50000)).toDouble(), 8905.68, 1e-6);
}

} // namespace

// The tax basis: shares, building and land values, subsidy caps, church tax, the warnings.

#include <string>

#include <gtest/gtest.h>

#include "core/evaluations/tax_basis.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

TEST(TaxBasis, SharesOfTheLivingArea) {
    TaxPlan plan;
    plan.property.livingArea = 200;
    plan.property.rentedArea = 50;
    plan.property.studyArea = 20;
    plan.property.depreciationMethod = DepreciationMethod::DecliningNew;
    const TaxBasis& b = plan.prepare().basis;
    EXPECT_EQ(b.rentShare.toDouble(), Real6(0.25).toDouble());
    EXPECT_NEAR(b.officeShare.toDouble(), 0.1, 1e-12);
    EXPECT_NEAR(b.ownShare.toDouble(), 0.65, 1e-12);
    EXPECT_EQ(b.depreciationForm, 3);
}

TEST(TaxBasis, WithoutARentedPartTheFormIsTwoPercentLinear) {
    TaxPlan plan;
    plan.property.depreciationMethod = DepreciationMethod::DecliningNew;
    EXPECT_EQ(plan.prepare().basis.depreciationForm, 1);
}

TEST(TaxBasis, ALivingAreaOfZeroIsAllOwnUse) {
    TaxPlan plan;
    plan.property.livingArea = 0;
    plan.property.rentedArea = 30;
    plan.property.studyArea = 10;
    const TaxBasis& b = plan.prepare().basis;
    EXPECT_TRUE(b.rentShare.isZero());
    EXPECT_TRUE(b.officeShare.isZero());
    EXPECT_EQ(b.ownShare.toDouble(), 1.0);
    EXPECT_TRUE(plan.dialogue.events().empty());
}

TEST(TaxBasis, APurchaseWithoutALandValueIsSplit80To20) {
    TaxPlan plan;
    plan.property.goal = Goal::Buy;
    plan.property.purchaseDate = monthOf(1, 1994);
    plan.property.priceOrSiteCosts = 240000;
    plan.property.renovationOrBuildCosts = 10000;
    plan.property.landCost = -1;
    const TaxBasis& b = plan.prepare().basis;
    EXPECT_EQ(b.buildingBase.toDouble(), 200000.0);
    EXPECT_EQ(b.landValue.toDouble(), 50000.0);
}

struct BaseCase {
    const char* name;
    Goal goal;
    std::int32_t landCost;
    std::int32_t landOwned;
    bool developmentArea;
    std::int32_t modernisation;
    double buildingBase;
    double landValue;
    double modernisationBase;
};

class BuildingAndLand : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BuildingAndLand, AreTakenApart) {
    const BaseCase& c = GetParam();
    TaxPlan plan;
    plan.property.goal = c.goal;
    plan.property.purchaseDate = monthOf(1, 1994);
    plan.property.priceOrSiteCosts = 250000;
    plan.property.renovationOrBuildCosts = 300000;
    plan.property.landCost = c.landCost;
    plan.person.landOwned = c.landOwned;
    plan.property.developmentAreaAct = c.developmentArea;
    plan.property.modernisationCosts = c.modernisation;
    const TaxBasis& b = plan.prepare().basis;
    EXPECT_EQ(b.buildingBase.toDouble(), c.buildingBase);
    EXPECT_EQ(b.landValue.toDouble(), c.landValue);
    EXPECT_EQ(b.modernisationBase.toDouble(), c.modernisationBase);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingAndLand,
    ::testing::Values(
        // Building: the build costs; the land as given, or the land owned when it is 0.
        BaseCase{"BuildWithLandCost", Goal::Build, 90000, -1, false, 0, 300000, 90000, 0},
        BaseCase{"BuildOnOwnLand", Goal::Build, 0, 70000, false, 0, 300000, 70000, 0},
        // Buying: price and renovation, the land taken out, modernisation added.
        BaseCase{"BuyWithLandCost", Goal::Buy, 50000, -1, false, 20000, 520000, 50000, 0},
        BaseCase{"BuyInDevelopmentArea", Goal::Buy, 50000, -1, true, 30000, 500000, 50000, 30000},
        BaseCase{"DevelopmentAreaAboveTheLimit", Goal::Buy, 50000, -1, true, 55000, 515000, 50000,
                 40000}),
    [](const auto& info) { return std::string(info.param.name); });

struct CapCase {
    const char* name;
    int completionYear;
    MonthDate purchase;
    double subsidyBase;
};

class SubsidyCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(SubsidyCap, DependsOnTheAcquisition) {
    const CapCase& c = GetParam();
    TaxPlan plan;
    plan.property.goal = Goal::Buy;
    plan.property.completionDate = monthOf(6, c.completionYear);
    plan.property.purchaseDate = c.purchase;
    plan.property.moveInDate = c.purchase;
    plan.property.priceOrSiteCosts = 600000;
    plan.property.renovationOrBuildCosts = 0;
    plan.property.landCost = 100000;
    EXPECT_EQ(plan.prepare().basis.subsidyBase.toDouble(), c.subsidyBase);
}

INSTANTIATE_TEST_SUITE_P(
    Acquisitions, SubsidyCap,
    ::testing::Values(CapCase{"OldBuildingBoughtIn1995", 1990, monthOf(3, 1995), 150000},
                      CapCase{"OldBuildingBoughtIn1993", 1990, monthOf(3, 1993), 330000},
                      CapCase{"BoughtTwoYearsAfterCompletion", 1993, monthOf(3, 1995), 330000},
                      CapCase{"BoughtIn1990", 1985, monthOf(12, 1990), 300000},
                      CapCase{"BoughtBefore1987", 1980, monthOf(12, 1986), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChurchCase {
    const char* name;
    FamilyStatus status;
    double factor;
};

class ChurchTax : public ::testing::TestWithParam<ChurchCase> {};

TEST_P(ChurchTax, FactorOfTheHousehold) {
    const ChurchCase& c = GetParam();
    TaxPlan plan;
    plan.person.buyer.familyStatus = c.status;
    plan.person.buyer.churchTaxRate = 900;
    plan.person.coBuyer.churchTaxRate = 800;
    const TaxInputs in = plan.prepare();
    EXPECT_NEAR(in.basis.churchTaxFactor.toDouble(), c.factor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Households, ChurchTax,
    ::testing::Values(ChurchCase{"Single", FamilyStatus::Single, 1.09},
                      ChurchCase{"OneEarner", FamilyStatus::MarriedOneEarner, 1.09},
                      ChurchCase{"TwoEarnersTakeTheMean", FamilyStatus::MarriedTwoEarners, 1.085}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaxBasis, WarnsOfAFinancingBeforeThePurchase) {
    TaxPlan plan;
    plan.property.goal = Goal::Buy;
    plan.property.purchaseDate = monthOf(2, 1994);
    plan.prepare();
    ASSERT_EQ(plan.dialogue.events().size(), 1u);
    const auto& e = plan.dialogue.events()[0];
    EXPECT_EQ(e.text, "Der Finanzierungsbeginn liegt vor dem Kaufdatum.");
    EXPECT_EQ(e.caption, "Achtung");
    EXPECT_EQ(e.icon, Icon::Exclamation);
    EXPECT_EQ(e.buttons, Buttons::Ok);
}

struct LandWarningCase {
    const char* name;
    std::int32_t landOwned;
    std::int32_t landCost;
    bool warns;
};

class LandWarning : public ::testing::TestWithParam<LandWarningCase> {};

TEST_P(LandWarning, WhenTheOwnedLandDiffersFromTheBuildingLand) {
    const LandWarningCase& c = GetParam();
    TaxPlan plan;
    plan.person.landOwned = c.landOwned;
    plan.property.landCost = c.landCost;
    plan.prepare();
    if (!c.warns) {
        EXPECT_TRUE(plan.dialogue.events().empty());
        return;
    }
    ASSERT_EQ(plan.dialogue.messageTexts().size(), 1u);
    EXPECT_EQ(plan.dialogue.messageTexts()[0],
              "Der Wert des als Eigenkapital angegebenen vorhandenen Grundstücks und der Wert "
              "des zu bebauenden Grundstücks stimmen nicht überein.");
    EXPECT_EQ(plan.dialogue.events()[0].caption, "Achtung");
}

INSTANTIATE_TEST_SUITE_P(Cases, LandWarning,
                         ::testing::Values(LandWarningCase{"NoLandOwned", -1, 100000, false},
                                           LandWarningCase{"SameValue", 100000, 100000, false},
                                           LandWarningCase{"OtherValue", 80000, 100000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaxBasis, MoveInYearIndexAndAFreshCarryOver) {
    TaxPlan plan;
    plan.property.moveInDate = monthOf(7, 1996);
    plan.basis.interestCarryOver = Real6(5000);
    const TaxBasis& b = plan.prepare().basis;
    EXPECT_EQ(b.moveInYearIndex, 2);
    EXPECT_TRUE(b.interestCarryOver.isZero());
    // An empty move-in date counts as a month of 1900.
    plan.property.moveInDate = MonthDate(-1);
    EXPECT_EQ(plan.prepare().basis.moveInYearIndex, 1900 - 1994);
}

TEST(TaxBasis, SpecialDepreciationOnlyForAcquisitionsBefore1998) {
    TaxPlan plan;
    plan.property.specialDepreciation = 1;
    plan.property.completionDate = monthOf(12, 1997);
    EXPECT_TRUE(plan.prepare().basis.specialDepreciationActive);
    plan.property.completionDate = monthOf(1, 1998);
    EXPECT_FALSE(plan.prepare().basis.specialDepreciationActive);
}

} // namespace

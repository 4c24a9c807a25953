#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/field_messages.h"
#include "core/plan/property_wizard.h"
#include "wizard_driver.h"

using namespace domora;
using domora::testing_support::kViewHelpContext;
using C = PropertyControl;

namespace {

class PropertyWizardTest : public testing_support::WizardDriver {
protected:
    std::unique_ptr<PropertyWizard> wizard;

    WizardRun& run() override { return wizard->run(); }
    void start() { wizard = startPropertyWizard(plan, "Haus am See", port, help); }
    PropertyRecord& record() { return wizard->record(); }

    void fillGeneral(Goal goal) {
        type(C::Street, "Seeweg 3");
        type(C::Postcode, "82319");
        type(C::City, "Starnberg");
        choose(C::House, C::Flat, C::TwoFamilyHouse);
        choose(goal == Goal::Build ? C::Build : C::Buy, C::Build, C::Buy);
    }
    // Page 410 with valid values; the dates are month/year texts.
    void fillSize(const char* completion, const char* purchase, const char* moveIn,
                  bool rental = false) {
        type(C::PlotArea, "500");
        type(C::LivingArea, "100");
        type(C::CompletionDate, completion);
        type(C::PurchaseDate, purchase);
        type(C::MoveInDate, moveIn);
        type(C::StudyArea, "0");
        tick(C::RentalPlanned, rental);
    }
    void toSizePage(Goal goal) {
        start();
        fillGeneral(goal);
        next(PropertyDialog::SizeAndUse);
    }
    void toRentalPage(Goal goal, const char* completion, const char* purchase) {
        toSizePage(goal);
        fillSize(completion, purchase, "07/1994", true);
        next(PropertyDialog::Rental);
    }
};

struct OrderCase {
    const char* name;
    Goal goal;
    bool rental;
    std::vector<int> dialogs;
};

class PropertyOrderTest : public PropertyWizardTest,
                          public testing::WithParamInterface<OrderCase> {};

TEST_P(PropertyOrderTest, PagesFollowGoalAndRental) {
    const OrderCase& c = GetParam();
    toSizePage(c.goal);
    fillSize("01/1994", "02/1994", "03/1994", c.rental);
    const std::size_t count = c.dialogs.size();
    for (std::size_t i = 2; i < count; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (dialog() == PropertyDialog::Rental)
            type(C::RentedArea, "40");
        if (dialog() == PropertyDialog::Buying)
            type(C::PurchasePrice, "300000");
        if (dialog() == PropertyDialog::Building) {
            type(C::LandPrice, "100000");
            type(C::BuildingCosts, "250000");
        }
        ASSERT_NO_FATAL_FAILURE(next(c.dialogs[i]));
        EXPECT_EQ(page().title(),
                  "Haus am See - Seite " + std::to_string(i + 1) + " von " + std::to_string(count));
    }
    EXPECT_EQ(run().page(1).title(), "Haus am See - Seite 2 von " + std::to_string(count));
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(run().page(i).dialog(), c.dialogs[i]);
        const PageButtons b = run().page(i).buttons();
        EXPECT_EQ(b.back, i > 0);
        EXPECT_EQ(b.calc, i > 0);
        EXPECT_EQ(b.ok, i + 1 == count);
        EXPECT_EQ(b.next, i + 1 < count);
    }
    EXPECT_TRUE(port.messageTexts().empty());
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(help.current(), kViewHelpContext);
    std::unique_ptr<PropertyRecord> out = wizard->takeRecord();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->rentedArea, c.rental ? 40 : 0);
    EXPECT_EQ(out->goal, c.goal);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PropertyOrderTest,
    testing::Values(OrderCase{"Build", Goal::Build, false, {400, 410, 440, 470}},
                    OrderCase{"Buy", Goal::Buy, false, {400, 410, 420, 470}},
                    OrderCase{"BuildAndRent", Goal::Build, true, {400, 410, 460, 440, 470}},
                    OrderCase{"BuyAndRent", Goal::Buy, true, {400, 410, 460, 420, 470}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(PropertyWizardTest, HelpContextsOfThePages) {
    start();
    EXPECT_EQ(help.current(), PropertyHelp::General);
    fillGeneral(Goal::Buy);
    next(PropertyDialog::SizeAndUse);
    EXPECT_EQ(help.current(), PropertyHelp::SizeAndUse);
    fillSize("01/1994", "02/1994", "03/1994", true);
    next(PropertyDialog::Rental);
    EXPECT_EQ(help.current(), PropertyHelp::Rental);
    type(C::RentedArea, "40");
    next(PropertyDialog::Buying);
    EXPECT_EQ(help.current(), PropertyHelp::Buying);
    type(C::PurchasePrice, "1");
    next(PropertyDialog::Upkeep);
    EXPECT_EQ(help.current(), PropertyHelp::Upkeep);
    press(PageButton::Cancel);
    EXPECT_EQ(help.current(), kViewHelpContext);
    EXPECT_FALSE(wizard->takeRecord());
    EXPECT_FALSE(plan.modified);
}

TEST_F(PropertyWizardTest, BuildingDisablesThePurchaseDate) {
    toSizePage(Goal::Build);
    EXPECT_FALSE(form().enabled(C::PurchaseDateCaption));
    EXPECT_FALSE(form().enabled(C::PurchaseDate));
    EXPECT_EQ(form().text(C::ComparisonRentPerSqm), "14,00");
    EXPECT_EQ(form().text(C::ComparisonRentIncrease), "5,0");
    fillSize("01/1994", "", "");
    press(PageButton::Calc);
    EXPECT_TRUE(port.messageTexts().empty());
    EXPECT_EQ(form().text(C::ComparisonRent), "1.400,00"); // 14,00 DM x 100 m²
    EXPECT_EQ(record().comparisonRent, 140000);
}

struct DateRuleCase {
    const char* name;
    Goal goal;
    const char* completion;
    const char* purchase;
    const char* moveIn;
    const char* study;
    std::string_view refusal; // empty: accepted
    int focus;
};

class DateRuleTest : public PropertyWizardTest, public testing::WithParamInterface<DateRuleCase> {};

TEST_P(DateRuleTest, DatesInOrderAndTheStudyWithinTheHome) {
    const DateRuleCase& c = GetParam();
    toSizePage(c.goal);
    fillSize(c.completion, c.purchase, c.moveIn);
    type(C::StudyArea, c.study);
    port.clear();
    press(PageButton::Next);
    if (c.refusal.empty()) {
        EXPECT_TRUE(port.messageTexts().empty());
        EXPECT_EQ(run().depth(), 3u);
        return;
    }
    EXPECT_EQ(run().depth(), 2u);
    ASSERT_EQ(port.messageTexts(), std::vector<std::string>{std::string(c.refusal)});
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(port.lastFocus(), c.focus);
    for (const auto& e : port.events())
        if (e.kind == ScriptedDialogue::Kind::Message) {
            EXPECT_EQ(e.caption, "Fehler");
            EXPECT_EQ(e.buttons, Buttons::OkCancel);
            EXPECT_EQ(e.icon, Icon::Exclamation);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateRuleTest,
    testing::Values(DateRuleCase{"PurchaseBeforeCompletion", Goal::Buy, "06/1994", "03/1994", "",
                                 "0", kPurchaseBeforeCompletionText, C::PurchaseDate},
                    DateRuleCase{"PurchaseInTheMonthOfCompletion", Goal::Buy, "06/1994", "6/94", "",
                                 "0", "", 0},
                    DateRuleCase{"MoveInBeforePurchase", Goal::Buy, "01/1994", "06/1994", "05/1994",
                                 "0", kMoveInBeforePurchaseText, C::MoveInDate},
                    DateRuleCase{"MoveInBeforeCompletion", Goal::Build, "06/1994", "", "05/1994",
                                 "0", kMoveInBeforeCompletionText, C::MoveInDate},
                    DateRuleCase{"BuildingIgnoresThePurchaseDate", Goal::Build, "06/1994",
                                 "01/1990", "06/1994", "0", "", 0},
                    DateRuleCase{"StudyLargerThanTheHome", Goal::Build, "06/1994", "", "", "101",
                                 kStudyTooLargeText, C::StudyArea},
                    DateRuleCase{"StudyAsLargeAsTheHome", Goal::Build, "06/1994", "", "", "100", "",
                                 0}),
    [](const testing::TestParamInfo<DateRuleCase>& info) { return std::string(info.param.name); });

struct DepreciationCase {
    const char* name;
    Goal goal;
    const char* completion;
    const char* purchase;
    std::vector<int> offered; // the enabled radios
    int checked;
};

class DepreciationTest : public PropertyWizardTest,
                         public testing::WithParamInterface<DepreciationCase> {};

TEST_P(DepreciationTest, OnlyTheMethodsTheDatesAllowAreOffered) {
    const DepreciationCase& c = GetParam();
    toRentalPage(c.goal, c.completion, c.purchase);
    std::vector<int> offered;
    for (int radio = C::Linear25; radio <= C::DecliningNew; ++radio)
        if (form().enabled(radio))
            offered.push_back(radio);
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(form().checkedRadio(C::Linear25, C::DecliningNew), c.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DepreciationTest,
    testing::Values(
        DepreciationCase{"Completed1924", Goal::Build, "12/1924", "", {465}, 465},
        DepreciationCase{"Completed1925", Goal::Build, "01/1925", "", {466}, 466},
        DepreciationCase{"Completed061981", Goal::Build, "06/1981", "", {466}, 466},
        DepreciationCase{"Completed081981", Goal::Build, "08/1981", "", {466, 467}, 466},
        DepreciationCase{"Completed051990Built", Goal::Build, "05/1990", "", {466, 467, 468}, 466},
        DepreciationCase{
            "Completed051990Bought1990", Goal::Buy, "05/1990", "12/1990", {466, 467, 468}, 466},
        DepreciationCase{"Completed051990Bought1991", Goal::Buy, "05/1990", "01/1991", {466}, 466}),
    [](const testing::TestParamInfo<DepreciationCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(PropertyWizardTest, AMethodTheDatesNoLongerAllowFallsBackToTheLowestAllowed) {
    toRentalPage(Goal::Buy, "05/1990", "06/1990");
    choose(C::DecliningNew, C::Linear25, C::DecliningNew);
    type(C::RentedArea, "40");
    press(PageButton::Back);
    EXPECT_EQ(record().depreciationMethod, DepreciationMethod::DecliningNew);
    type(C::PurchaseDate, "01/1991");
    next(PropertyDialog::Rental);
    EXPECT_FALSE(form().enabled(C::DecliningNew));
    EXPECT_FALSE(form().checked(C::DecliningNew));
    EXPECT_TRUE(form().checked(C::Linear20));
    EXPECT_EQ(record().depreciationMethod, DepreciationMethod::Linear20);
}

struct RentedAreaCase {
    const char* name;
    const char* moveIn;
    const char* study;
    const char* rented;
    std::string_view refusal;
};

class RentedAreaTest : public PropertyWizardTest,
                       public testing::WithParamInterface<RentedAreaCase> {};

TEST_P(RentedAreaTest, TheRentedPartFitsAndAnOwnerMovesIn) {
    const RentedAreaCase& c = GetParam();
    toSizePage(Goal::Build);
    fillSize("06/1994", "", c.moveIn, true);
    type(C::StudyArea, c.study);
    next(PropertyDialog::Rental);
    EXPECT_EQ(form().text(C::RentPerSqm), "14,00"); // from the comparison rent
    EXPECT_EQ(form().text(C::RentIncrease), "5,0");
    type(C::RentedArea, c.rented);
    port.clear();
    press(PageButton::Calc);
    if (c.refusal.empty()) {
        EXPECT_TRUE(port.messageTexts().empty());
        return;
    }
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(c.refusal)});
    EXPECT_EQ(port.lastFocus(), C::RentedArea);
    EXPECT_EQ(port.beepCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, RentedAreaTest,
    testing::Values(RentedAreaCase{"PartWithoutMoveIn", "", "0", "60", kMoveInDateNeededText},
                    RentedAreaCase{"AllWithoutMoveIn", "", "0", "100", ""},
                    RentedAreaCase{"PartWithMoveIn", "07/1994", "0", "60", ""},
                    RentedAreaCase{"RentedAndStudyAboveTheHome", "07/1994", "20", "90",
                                   kRentedAreaTooLargeText},
                    RentedAreaCase{"RentedAndStudyFillTheHome", "07/1994", "20", "80", ""}),
    [](const testing::TestParamInfo<RentedAreaCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(PropertyWizardTest, TheRentComesFromItsRatePerSquareMetre) {
    toRentalPage(Goal::Build, "06/1994", "");
    type(C::RentedArea, "40");
    type(C::RentPerSqm, "12,5");
    type(C::RentIncrease, "3");
    tick(C::SpecialDepreciation, true);
    press(PageButton::Calc);
    EXPECT_EQ(form().text(C::MonthlyRent), "500,00");
    EXPECT_EQ(record().monthlyRent, 50000);
    EXPECT_EQ(record().rentIncrease, 300);
    EXPECT_EQ(record().specialDepreciation, 1);
}

TEST_F(PropertyWizardTest, BuyingCostsFromThePurchasePrice) {
    toSizePage(Goal::Buy);
    fillSize("01/1994", "02/1994", "03/1994");
    next(PropertyDialog::Buying);
    EXPECT_EQ(form().text(C::PurchasePrice), "");
    EXPECT_EQ(form().text(C::TransferTaxRate), "2,00");
    EXPECT_EQ(form().text(C::BrokerRate), "3,45");
    EXPECT_EQ(form().text(C::NotaryRate), "1,50");
    EXPECT_EQ(form().text(C::LendingRate), "80");
    type(C::PurchasePrice, "300.000");
    press(PageButton::Calc);
    ASSERT_TRUE(port.messageTexts().empty());
    const std::vector<std::pair<int, const char*>> shown = {
        {C::TransferTax, "6.000"},      {C::BrokerFee, "10.350"},     {C::NotaryFee, "4.500"},
        {C::RenovationCosts, "0"},      {C::ModernisationCosts, "0"}, {C::OtherCosts, "0"},
        {C::MaterialValue, "300.000 "}, {C::TotalCosts, "320.850 "},  {C::LendingValue, "240.000 "},
    };
    for (auto [control, text] : shown)
        EXPECT_EQ(form().text(control), text) << control;
    EXPECT_EQ(record().totalCosts, 320850);
    EXPECT_EQ(record().lendingValue, 240000);
    EXPECT_EQ(record().landCost, -1);

    // A rate left empty makes its fee a typed amount; the lending rate is a percentage.
    type(C::BrokerRate, "");
    type(C::BrokerFee, "");
    press(PageButton::Calc);
    EXPECT_EQ(port.lastFocus(), C::BrokerFee);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kMissingInputText)});
    type(C::BrokerFee, "5000");
    type(C::LendingRate, "101");
    press(PageButton::Calc);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kPercentTooHighText)});
    type(C::LendingRate, "60");
    press(PageButton::Calc);
    EXPECT_EQ(record().totalCosts, 315500);
    EXPECT_EQ(record().lendingValue, 180000);
    EXPECT_EQ(record().lendingRate, 6000);
}

TEST_F(PropertyWizardTest, TheLandCannotCostMoreThanThePrice) {
    toSizePage(Goal::Buy);
    fillSize("01/1994", "02/1994", "03/1994");
    next(PropertyDialog::Buying);
    type(C::PurchasePrice, "300000");
    type(C::LandShare, "300001");
    port.clear();
    press(PageButton::Next);
    EXPECT_EQ(port.lastFocus(), C::LandShare);
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kLandAbovePriceText)});
    type(C::LandShare, "300000");
    next(PropertyDialog::Upkeep);
}

TEST_F(PropertyWizardTest, BuildingCostsFromTheLandPrice) {
    toSizePage(Goal::Build);
    fillSize("01/1994", "", "");
    next(PropertyDialog::Building);
    EXPECT_EQ(form().text(C::BuildTransferTaxRate), "2,00");
    EXPECT_EQ(form().text(C::BuildLendingRate), "80");
    type(C::LandPrice, "100000");
    type(C::BuildingCosts, "300000");
    type(C::SiteCosts, "20000");
    press(PageButton::Calc);
    ASSERT_TRUE(port.messageTexts().empty());
    // Fees on the land: 2000, 3450, 1500; site costs count in the total, not the value.
    EXPECT_EQ(form().text(C::BuildBrokerFee), "3.450");
    EXPECT_EQ(form().text(C::BuildMaterialValue), "400.000 ");
    EXPECT_EQ(form().text(C::BuildTotalCosts), "426.950 ");
    EXPECT_EQ(form().text(C::BuildLendingValue), "320.000 ");
}

TEST_F(PropertyWizardTest, ChangingTheGoalAfterTheBuildingPageAsksAndStartsBuyingAfresh) {
    toSizePage(Goal::Build);
    fillSize("01/1994", "", "");
    next(PropertyDialog::Building);
    type(C::LandPrice, "100000");
    type(C::BuildingCosts, "300000");
    press(PageButton::Back);
    press(PageButton::Back);
    ASSERT_EQ(dialog(), PropertyDialog::General);
    port.clear();

    // Cancel keeps the building data and the page.
    choose(C::Buy, C::Build, C::Buy);
    port.queueAnswer(Answer::Cancel);
    press(PageButton::Next);
    EXPECT_EQ(run().depth(), 1u);
    EXPECT_EQ(port.lastFocus(), C::Buy);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kGoalToBuyText)});
    EXPECT_EQ(record().goal, Goal::Build);

    next(PropertyDialog::SizeAndUse);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kGoalToBuyText)});
    EXPECT_TRUE(form().enabled(C::PurchaseDate));
    EXPECT_EQ(form().text(C::PurchaseDate), "");
    type(C::PurchaseDate, "02/1994");
    next(PropertyDialog::Buying);
    EXPECT_EQ(form().text(C::PurchasePrice), "");
    EXPECT_EQ(form().text(C::RenovationCosts), "");
    EXPECT_EQ(form().text(C::TransferTaxRate), "2,00");
    EXPECT_EQ(record().landCost, -1);
    EXPECT_EQ(record().renovationOrBuildCosts, -1);
}

TEST_F(PropertyWizardTest, ANewGoalBeforeAnyCostDataWasFilledAsksNothing) {
    start();
    fillGeneral(Goal::Build);
    next(PropertyDialog::SizeAndUse);
    fillSize("01/1994", "", "");
    press(PageButton::Back);
    ASSERT_EQ(dialog(), PropertyDialog::General);
    choose(C::Buy, C::Build, C::Buy);
    next(PropertyDialog::SizeAndUse);
    EXPECT_TRUE(port.messageTexts().empty());
    // Showing the size page while buying fills the buying defaults: from now on it asks.
    EXPECT_EQ(record().costsPending, 0);
    type(C::PurchaseDate, "02/1994");
    press(PageButton::Back);
    choose(C::Build, C::Build, C::Buy);
    next(PropertyDialog::SizeAndUse);
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kGoalToBuildText)});
}

TEST_F(PropertyWizardTest, SwitchingAFilledRentalOffAsksAndCountsAgain) {
    toRentalPage(Goal::Build, "06/1994", "");
    type(C::RentedArea, "40");
    press(PageButton::Back);
    EXPECT_EQ(page().title(), "Haus am See - Seite 2 von 5");
    port.clear();
    tick(C::RentalPlanned, false);
    port.queueAnswer(Answer::Cancel);
    press(PageButton::Calc);
    EXPECT_EQ(port.lastFocus(), C::RentalPlanned);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kRentalOffText)});
    EXPECT_EQ(record().rentalPlanned, 1);

    next(PropertyDialog::Building);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kRentalOffText)});
    EXPECT_EQ(run().page(1).title(), "Haus am See - Seite 2 von 4");
    EXPECT_EQ(page().title(), "Haus am See - Seite 3 von 4");
    EXPECT_EQ(record().rentedArea, 0);
    EXPECT_EQ(record().rentalPending, 1);
}

TEST_F(PropertyWizardTest, UpkeepRowsAddUpAndOkHandsTheRecordOver) {
    toSizePage(Goal::Build);
    fillSize("01/1994", "", "");
    next(PropertyDialog::Building);
    type(C::LandPrice, "100000");
    type(C::BuildingCosts, "300000");
    next(PropertyDialog::Upkeep);
    EXPECT_EQ(form().text(C::FirstUpkeepRow), "1");
    EXPECT_EQ(form().text(C::UpkeepIncrease), "3,0");
    type(C::FirstUpkeepRow + 1, "2.400");
    type(C::FirstUpkeepRow + 6, "12");
    type(C::FirstUpkeepRow + 7, "80");
    type(C::UpkeepIncrease, "2,5");
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    std::unique_ptr<PropertyRecord> out = wizard->takeRecord();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->upkeep[0].total, 2400);
    EXPECT_EQ(out->upkeep[2].total, 960);
    EXPECT_EQ(out->upkeep[1].total, 0);
    EXPECT_EQ(out->totalUpkeep, 3360);
    EXPECT_EQ(out->upkeepIncrease, 250);
    EXPECT_EQ(out->street.text(), "Seeweg 3");
    EXPECT_EQ(out->postcode, 82319);
    EXPECT_EQ(out->propertyType, PropertyType::House);
    EXPECT_EQ(out->entryName.text(), "Haus am See");
    EXPECT_FALSE(wizard->takeRecord()); // handed over once
}

} // namespace

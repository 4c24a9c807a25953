#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/field_messages.h"
#include "core/plan/person_rules.h"
#include "core/plan/person_wizard.h"
#include "wizard_driver.h"

using namespace domora;
using domora::testing_support::kViewHelpContext;
using C = PersonControl;

namespace {

class PersonWizardTest : public testing_support::WizardDriver {
protected:
    std::unique_ptr<PersonWizard> wizard;

    WizardRun& run() override { return wizard->run(); }
    void start(const char* name = "Familie Muster") {
        wizard = startPersonWizard(plan, name, port, help);
    }
    PersonRecord& record() { return wizard->record(); }

    void fillBuyer(int status = C::Single) {
        type(C::Surname, "Muster");
        type(C::FirstName, "Erika");
        type(C::Street, "Hauptstr. 1");
        type(C::Postcode, "4711");
        type(C::City, "Köln");
        type(C::Phone, "0221 123");
        choose(status, C::Single, C::TwoEarners);
    }
    // From the buyer's page to the first income page.
    void toIncomePage(int status) {
        fillBuyer(status);
        if (status == C::Single) {
            next(PersonDialog::IncomeOneEarner);
            return;
        }
        next(PersonDialog::Personal);
        type(C::FirstName, "Max");
        next(status == C::OneEarner ? PersonDialog::IncomeOneEarner
                                    : PersonDialog::IncomeTwoEarners);
    }
};

struct ChainCase {
    const char* name;
    int statusRadio;
    std::vector<int> dialogs;
    std::vector<int> persons; // page person index: 1 buyer, 2 co-buyer, 0 the household
};

class PersonChainTest : public PersonWizardTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(PersonChainTest, PagesFollowTheFamilyStatus) {
    const ChainCase& c = GetParam();
    start();
    fillBuyer(c.statusRadio);
    const std::size_t count = c.dialogs.size();
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (i > 0) {
            if (page().personIndex() == 2 && dialog() == PersonDialog::Personal)
                type(C::FirstName, "Max");
            ASSERT_NO_FATAL_FAILURE(next(c.dialogs[i]));
        }
        const auto title = [&](std::size_t n) {
            return "Familie Muster - Seite " + std::to_string(n) + " von " + std::to_string(count);
        };
        // The buyer's page counts again once it has read the status.
        if (i == 1) {
            EXPECT_EQ(run().page(0).title(), title(1));
        }
        if (i > 0 || count == 5) {
            EXPECT_EQ(page().title(), title(i + 1));
        }
        EXPECT_EQ(page().personIndex(), c.persons[i]);
        const PageButtons b = page().buttons();
        const bool last = i + 1 == count;
        const bool buyersPage = i == 0;
        EXPECT_EQ(b.ok, last);
        EXPECT_EQ(b.next, !last);
        EXPECT_EQ(b.back, !buyersPage);
        EXPECT_EQ(b.calc, c.dialogs[i] != PersonDialog::Personal);
    }
    EXPECT_TRUE(port.messageTexts().empty());
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(help.current(), kViewHelpContext);
    std::unique_ptr<PersonRecord> out = wizard->takeRecord();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->entryName.text(), "Familie Muster");
    EXPECT_EQ(out->buyer.surname.text(), "Muster");
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, PersonChainTest,
    testing::Values(ChainCase{"Single", C::Single, {690, 710, 780, 730, 760}, {1, 1, 1, 0, 0}},
                    ChainCase{"MarriedOneEarner",
                              C::OneEarner,
                              {690, 690, 710, 780, 730, 760},
                              {1, 2, 1, 1, 0, 0}},
                    ChainCase{"MarriedTwoEarners",
                              C::TwoEarners,
                              {690, 690, 711, 780, 780, 730, 760},
                              {1, 2, 2, 1, 2, 0, 0}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(PersonWizardTest, HelpContextsOfThePages) {
    start();
    EXPECT_EQ(help.current(), PersonHelp::Personal);
    fillBuyer(C::TwoEarners);
    const std::vector<std::pair<int, int>> chain = {
        {PersonDialog::Personal, PersonHelp::Personal},
        {PersonDialog::IncomeTwoEarners, PersonHelp::Income},
        {PersonDialog::Insurance, PersonHelp::Insurance},
        {PersonDialog::Insurance, PersonHelp::Insurance},
        {PersonDialog::Expenses, PersonHelp::Expenses},
        {PersonDialog::Equity, PersonHelp::Equity}};
    for (auto [d, h] : chain) {
        type(C::FirstName, "Max");
        next(d);
        EXPECT_EQ(help.current(), h);
    }
    press(PageButton::Back);
    EXPECT_EQ(help.current(), PersonHelp::Expenses);
    press(PageButton::Cancel);
    EXPECT_EQ(help.current(), kViewHelpContext);
}

TEST_F(PersonWizardTest, SingleToTwoEarnersBeforeTheCoBuyerWasShownAsksNothing) {
    start();
    fillBuyer(C::TwoEarners);
    next(PersonDialog::Personal);
    EXPECT_TRUE(port.messageTexts().empty());
    EXPECT_EQ(run().page(0).title(), "Familie Muster - Seite 1 von 7");
    EXPECT_EQ(page().title(), "Familie Muster - Seite 2 von 7");
    EXPECT_EQ(record().buyer.familyStatus, FamilyStatus::MarriedTwoEarners);
    EXPECT_EQ(record().buyer.limitedSpecialExpenses, 108);
}

TEST_F(PersonWizardTest, ACoBuyerOnceShownMakesTheStatusChangeAsk) {
    start();
    fillBuyer(C::OneEarner);
    next(PersonDialog::Personal);
    type(C::FirstName, "Max");
    press(PageButton::Back);
    EXPECT_EQ(record().buyer.limitedSpecialExpenses, 216);

    // Cancel: the old status is checked again, the new one focused, the page stays.
    choose(C::Single, C::Single, C::TwoEarners);
    port.queueAnswer(Answer::Cancel);
    press(PageButton::Next);
    EXPECT_EQ(run().depth(), 1u);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kFamilyStatusChangeText)});
    EXPECT_TRUE(form().checked(C::OneEarner));
    EXPECT_FALSE(form().checked(C::Single));
    EXPECT_EQ(record().buyer.familyStatus, FamilyStatus::MarriedOneEarner);

    // OK: single again, lump sum back to 108, the co-buyer starts over next time.
    choose(C::Single, C::Single, C::TwoEarners);
    next(PersonDialog::IncomeOneEarner);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kFamilyStatusChangeText)});
    EXPECT_EQ(page().title(), "Familie Muster - Seite 2 von 5");
    EXPECT_EQ(record().buyer.limitedSpecialExpenses, 108);
    EXPECT_EQ(record().coBuyerPersonalPending, 1);
    EXPECT_EQ(record().coBuyerIncomePending, 1);
}

TEST_F(PersonWizardTest, TheCoBuyerPageStartsFromTheBuyer) {
    start();
    fillBuyer(C::OneEarner);
    type(C::BirthDate, "1.5.60");
    type(C::ChildAllowances, "1,5");
    next(PersonDialog::Personal);
    EXPECT_EQ(form().text(C::PersonHeading), "Miterwerber");
    EXPECT_EQ(form().text(C::Surname), "Muster");
    EXPECT_EQ(form().text(C::FirstName), "");
    EXPECT_EQ(form().text(C::Street), "Hauptstr. 1");
    EXPECT_EQ(form().text(C::Postcode), "04711");
    EXPECT_EQ(form().text(C::City), "Köln");
    EXPECT_EQ(form().text(C::Phone), "0221 123");
    EXPECT_EQ(form().text(C::BirthDate), "");
    EXPECT_EQ(form().text(C::ChildAllowances), "0,0");
    for (int c = C::Single; c <= C::MarriedCaption; ++c)
        EXPECT_FALSE(form().visible(c)) << c;
    // One earner: the co-buyer's insurance is not asked for.
    EXPECT_FALSE(form().visible(C::SociallyInsured));
    EXPECT_EQ(record().buyer.childAllowances, 150);
    EXPECT_EQ(record().coBuyerPersonalPending, 0);
}

TEST_F(PersonWizardTest, TheCoBuyerOfTwoEarnersGetsTheIncomeDefaults) {
    start();
    toIncomePage(C::TwoEarners);
    EXPECT_EQ(record().coBuyerIncomePending, 0);
    EXPECT_EQ(form().text(C::CoSalaryMonths), "13,00");
    EXPECT_TRUE(form().visible(C::SociallyInsured));
    type(C::SalaryMonths, "13");
    type(C::MonthlySalary, "4.000");
    type(C::CoSalaryMonths, "12");
    type(C::CoMonthlySalary, "3000");
    type(C::OtherIncome, "1000");
    press(PageButton::Calc);
    EXPECT_EQ(form().text(C::YearlySalary), "52.000");
    EXPECT_EQ(form().text(C::CoYearlySalary), "36.000");
    EXPECT_EQ(form().text(C::SelfEmployedIncome), "0");
    EXPECT_EQ(form().text(C::TotalIncome), "89.000 ");
    EXPECT_EQ(record().totalIncome, 89000);
    // The co-buyer's insurance page names the co-buyer.
    next(PersonDialog::Insurance);
    next(PersonDialog::Insurance);
    EXPECT_EQ(form().text(C::InsuranceHeading), "Weitere Angaben:  Max Muster");
    EXPECT_EQ(form().text(C::PensionAmount), "262"); // 8,75 % of 3000 = 262.5, to even
}

struct InsuranceCase {
    const char* name;
    const char* salary;
    const char* pension;
    const char* unemployment;
    const char* health;
};

class InsuranceAmountTest : public PersonWizardTest,
                            public testing::WithParamInterface<InsuranceCase> {};

TEST_P(InsuranceAmountTest, ContributionsFromTheDefaultRates) {
    const InsuranceCase& c = GetParam();
    start();
    toIncomePage(C::Single);
    type(C::MonthlySalary, c.salary);
    next(PersonDialog::Insurance);
    EXPECT_EQ(form().text(C::InsuranceHeading), "Weitere Angaben:  Erika Muster");
    EXPECT_EQ(form().text(C::PensionRate), "8,75");
    EXPECT_EQ(form().text(C::UnemploymentRate), "3,25");
    EXPECT_EQ(form().text(C::HealthRate), "5,50");
    EXPECT_EQ(form().text(C::PensionAmount), c.pension);
    EXPECT_EQ(form().text(C::UnemploymentAmount), c.unemployment);
    EXPECT_EQ(form().text(C::HealthAmount), c.health);
    EXPECT_EQ(form().text(C::ChurchTaxRate), "0,0");
    EXPECT_EQ(form().text(C::IncomeIncrease), "3,0");
    // Typed amounts give way to the rates.
    type(C::PensionAmount, "1");
    press(PageButton::Calc);
    EXPECT_EQ(form().text(C::PensionAmount), c.pension);
}

INSTANTIATE_TEST_SUITE_P(
    Salaries, InsuranceAmountTest,
    testing::Values(
        // 875 x 7600 / 10000, 325 x 7600 / 10000, 550 x 5700 / 10000 = 313.5 (to even)
        InsuranceCase{"AboveBothCeilings", "9000", "665", "247", "314"},
        InsuranceCase{"BetweenTheCeilings", "6000", "525", "195", "314"},
        // 262.5, 97.5 and 165: halves go to the even neighbour
        InsuranceCase{"BelowBothCeilings", "3000", "262", "98", "165"}),
    [](const testing::TestParamInfo<InsuranceCase>& info) { return std::string(info.param.name); });

TEST_F(PersonWizardTest, ARateLeftEmptyMakesTheAmountARequiredEntry) {
    start();
    toIncomePage(C::Single);
    next(PersonDialog::Insurance);
    type(C::PensionRate, "");
    type(C::PensionAmount, "");
    press(PageButton::Calc);
    EXPECT_EQ(port.lastFocus(), C::PensionAmount);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kMissingInputText)});
    type(C::PensionAmount, "400");
    press(PageButton::Calc);
    EXPECT_EQ(record().buyer.pensionRate, -1);
    EXPECT_EQ(record().buyer.pensionAmount, 400);
}

// A contribution rate above 100 % would make the contribution larger than the salary.
class RateLimitTest : public PersonWizardTest, public testing::WithParamInterface<int> {};

TEST_P(RateLimitTest, ARateAboveHundredPercentIsRefused) {
    start();
    toIncomePage(C::Single);
    type(C::MonthlySalary, "7800");
    next(PersonDialog::Insurance);
    const int rate = GetParam();
    type(rate, "100,01");
    press(PageButton::Calc);
    EXPECT_EQ(port.lastFocus(), rate);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kPercentTooHighText)});
    type(rate, "100,00");
    press(PageButton::Calc);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Page780, RateLimitTest,
                         testing::Values(C::PensionRate, C::UnemploymentRate, C::HealthRate));

struct LumpSumCase {
    const char* name;
    int statusRadio;
    const char* incomeExpenses;
    const char* limitedSpecial;
    std::vector<std::string_view> notices;
    std::int32_t storedIncomeExpenses;
    std::int32_t storedLimitedSpecial;
};

class LumpSumTest : public PersonWizardTest, public testing::WithParamInterface<LumpSumCase> {};

TEST_P(LumpSumTest, LowerThanTheLumpSumTakesTheLumpSum) {
    const LumpSumCase& c = GetParam();
    start();
    toIncomePage(c.statusRadio);
    next(PersonDialog::Insurance);
    port.clear();
    type(C::IncomeExpenses, c.incomeExpenses);
    type(C::LimitedSpecialExpenses, c.limitedSpecial);
    press(PageButton::Calc);
    std::vector<std::string> expected(c.notices.begin(), c.notices.end());
    EXPECT_EQ(port.messageTexts(), expected);
    for (const auto& e : port.events())
        if (e.kind == ScriptedDialogue::Kind::Message) {
            EXPECT_EQ(e.caption, "Hinweis");
            EXPECT_EQ(e.icon, Icon::Information);
        }
    EXPECT_EQ(record().buyer.incomeExpenses, c.storedIncomeExpenses);
    EXPECT_EQ(record().buyer.limitedSpecialExpenses, c.storedLimitedSpecial);
    EXPECT_EQ(form().text(C::IncomeExpenses), formatNumber(c.storedIncomeExpenses, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LumpSumTest,
    testing::Values(LumpSumCase{"Werbungskosten1500",
                                C::Single,
                                "1500",
                                "108",
                                {kIncomeExpensesLumpSumText},
                                2000,
                                108},
                    LumpSumCase{"Werbungskosten2500", C::Single, "2.500", "108", {}, 2500, 108},
                    LumpSumCase{"SpecialBelowSingleLumpSum",
                                C::Single,
                                "2000",
                                "100",
                                {kSpecialExpensesLumpSumText},
                                2000,
                                108},
                    LumpSumCase{"SpecialBelowMarriedLumpSum",
                                C::OneEarner,
                                "2000",
                                "200",
                                {kSpecialExpensesLumpSumText},
                                2000,
                                216},
                    LumpSumCase{"BothLow",
                                C::Single,
                                "0",
                                "0",
                                {kIncomeExpensesLumpSumText, kSpecialExpensesLumpSumText},
                                2000,
                                108}),
    [](const testing::TestParamInfo<LumpSumCase>& info) { return std::string(info.param.name); });

TEST_F(PersonWizardTest, ChangingTheSocialInsuranceAfterItsPageWasShownAsks) {
    start();
    toIncomePage(C::Single);
    type(C::MonthlySalary, "4000");
    next(PersonDialog::Insurance);
    press(PageButton::Back);
    press(PageButton::Back);
    ASSERT_EQ(dialog(), PersonDialog::Personal);
    port.clear();

    tick(C::SociallyInsured, false);
    port.queueAnswer(Answer::Cancel);
    press(PageButton::Next);
    EXPECT_EQ(run().depth(), 1u);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{std::string(kSocialInsuranceChangeText)});
    EXPECT_EQ(record().buyer.sociallyInsured, 1);

    port.clear();
    next(PersonDialog::IncomeOneEarner);
    EXPECT_EQ(port.messageTexts(),
              std::vector<std::string>{std::string(kSocialInsuranceChangeText)});
    EXPECT_EQ(record().buyer.sociallyInsured, 0);
    next(PersonDialog::Insurance);
    EXPECT_EQ(form().text(C::PensionRate), "0,00");
    EXPECT_EQ(form().text(C::PensionAmount), "0");
}

TEST_F(PersonWizardTest, ACancelledSocialInsuranceChangeFocusesTheBoxAndBeeps) {
    start();
    toIncomePage(C::Single);
    next(PersonDialog::Insurance);
    press(PageButton::Back);
    press(PageButton::Back);
    port.clear();
    tick(C::SociallyInsured, false);
    port.queueAnswer(Answer::Cancel);
    press(PageButton::Next);
    EXPECT_EQ(port.lastFocus(), C::SociallyInsured);
    EXPECT_EQ(port.beepCount(), 1);
}

TEST_F(PersonWizardTest, ExpensesAndEquityAddUp) {
    start();
    toIncomePage(C::Single);
    next(PersonDialog::Insurance);
    next(PersonDialog::Expenses);
    EXPECT_EQ(form().text(C::FirstExpenseRow), "12");
    EXPECT_EQ(form().text(C::FirstExpenseRow + 12), "1"); // "Freizeit und Urlaub": once
    EXPECT_EQ(form().text(C::LivingCostIncrease), "4,0");
    type(C::FirstExpenseRow + 1, "1.200");
    type(C::FirstExpenseRow + 13, "3000");
    type(C::FirstExpenseRow + 15, ""); // count left empty: once
    type(C::FirstExpenseRow + 16, "50");
    type(C::LivingCostIncrease, "2,5");
    press(PageButton::Calc);
    EXPECT_EQ(form().text(C::FirstExpenseRow + 2), "14.400 ");
    EXPECT_EQ(form().text(C::FirstExpenseRow + 15), "1");
    EXPECT_EQ(form().text(C::FirstExpenseRow + 17), "50 ");
    EXPECT_EQ(form().text(C::TotalExpenses), "17.450 ");
    EXPECT_EQ(record().livingCostIncrease, 250);

    next(PersonDialog::Equity);
    type(C::CashNow, "50.000");
    type(C::BuildingSavings, "20000");
    type(C::OwnWork, "15000");
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    std::unique_ptr<PersonRecord> out = wizard->takeRecord();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->totalEquity, 85000);
    EXPECT_EQ(out->cashLater, 0);
    EXPECT_EQ(out->totalExpenses, 17450);
}

TEST_F(PersonWizardTest, CancelDiscardsTheRecord) {
    start();
    toIncomePage(C::Single);
    EXPECT_EQ(press(PageButton::Cancel), WizardOutcome::Cancelled);
    EXPECT_FALSE(wizard->takeRecord());
    EXPECT_FALSE(plan.modified);
    EXPECT_EQ(help.current(), kViewHelpContext);
}

TEST_F(PersonWizardTest, EditingStartsFromACopyOfTheCurrentRecord) {
    auto stored = std::make_unique<PersonRecord>();
    stored->entryName.setText("Alt");
    stored->buyer.surname.setText("Schmidt");
    stored->buyer.firstName.setText("Anna");
    stored->buyer.childAllowances = 200;
    PersonRecord* original = stored.get();
    plan.list(DataArea::Person).add(makeEntry("Alt", std::move(stored)));
    plan.selection(DataArea::Person).pick(plan.list(DataArea::Person).find("Alt"));

    start("Neu bearbeitet");
    EXPECT_EQ(form().text(C::Surname), "Schmidt");
    EXPECT_EQ(form().text(C::ChildAllowances), "2,0");
    EXPECT_EQ(record().entryName.text(), "Neu bearbeitet");
    type(C::Surname, "Schulz");
    next(PersonDialog::IncomeOneEarner);
    EXPECT_EQ(original->buyer.surname.text(), "Schmidt"); // the entry's record is untouched
}

TEST_F(PersonWizardTest, AFieldErrorKeepsThePageAndItsField) {
    start();
    fillBuyer();
    type(C::BirthDate, "31.13.60");
    press(PageButton::Next);
    EXPECT_EQ(run().depth(), 1u);
    EXPECT_EQ(port.lastFocus(), C::BirthDate);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{dateErrorText(DateForm::DayMonthYear2)});
    type(C::BirthDate, "");
    type(C::ChildAllowances, "1,25");
    press(PageButton::Next);
    EXPECT_EQ(port.lastFocus(), C::ChildAllowances);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{numberFormatErrorText(1)});
}

} // namespace

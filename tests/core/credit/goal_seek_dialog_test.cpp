#include "core/credit/goal_seek_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/base/notation.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/credit_dialogs.h"
#include "schedule_fixtures.h"

namespace domora {
namespace {

using C = GoalSeekControl;

// 100000 DM at 8 % with 1 %: 750 DM a month, 331 months.
MortgageCredit exampleMortgage() {
    return testing_schedules::fixedMortgage();
}

struct DialogCase {
    const char* name;
    int radio;
    int input;
    const char* typed;
    int shownControl;
    const char* shown;
    const char* years;
    std::int32_t MortgageCredit::*field;
    std::int32_t stored;
};

class GoalSeekDialogCases : public ::testing::TestWithParam<DialogCase> {};

TEST_P(GoalSeekDialogCases, ShowsTheAnswerAndOkStoresIt) {
    const DialogCase& c = GetParam();
    MortgageCredit credit = exampleMortgage();
    credit.initialRepaymentRate = 300;
    ScriptedDialogue port;
    HelpContext help(4000);
    GoalSeekDialog dialog(credit, port, help);
    EXPECT_EQ(help.current(), kGoalSeekHelp);
    Form& form = dialog.form();
    form.checkRadio(c.radio, C::TermQuestion, C::LoanQuestion);
    form.setText(c.input, c.typed);
    EXPECT_EQ(dialog.run().press(PageButton::Calc), WizardOutcome::Running);
    EXPECT_TRUE(port.events().empty()) << port.messageTexts().front();
    EXPECT_EQ(form.text(c.shownControl), c.shown);
    EXPECT_EQ(form.text(C::TermInYears), c.years);
    // Nothing reaches the credit before OK.
    EXPECT_EQ(credit.initialRepaymentRate, 300);
    EXPECT_EQ(credit.loanAmount, 100000);
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(credit.*c.field, c.stored);
    EXPECT_EQ(help.current(), 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, GoalSeekDialogCases,
    ::testing::Values(
        DialogCase{"repaymentForTerm", C::TermQuestion, C::Term, "331", C::Repayment, "1,00",
                   "27 Jahre und 7 Monate", &MortgageCredit::initialRepaymentRate, 100},
        DialogCase{"termForInstalment", C::InstalmentQuestion, C::Instalment, "750,00",
                   C::AnswerTerm, "331", "27 Jahre und 7 Monate",
                   &MortgageCredit::initialRepaymentRate, 100},
        DialogCase{"loanForInstalment", C::LoanQuestion, C::Instalment, "2.750,00",
                   C::LoanAmount, "300.000", "16 Jahre und 4 Monate",
                   &MortgageCredit::loanAmount, 300000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoalSeekDialog, OpensWithTheCreditsOwnTermAndInstalment) {
    MortgageCredit credit = exampleMortgage();
    ScriptedDialogue port;
    HelpContext help;
    GoalSeekDialog dialog(credit, port, help);
    EXPECT_EQ(dialog.form().text(C::Term), "331");
    EXPECT_EQ(dialog.form().text(C::Instalment), "750,00");
    EXPECT_EQ(dialog.form().checkedRadio(C::TermQuestion, C::LoanQuestion), C::TermQuestion);
}

TEST(GoalSeekDialog, AnInstalmentBelowTheInterestIsRefused) {
    MortgageCredit credit = exampleMortgage();
    ScriptedDialogue port;
    HelpContext help;
    GoalSeekDialog dialog(credit, port, help);
    dialog.form().checkRadio(C::InstalmentQuestion, C::TermQuestion, C::LoanQuestion);
    dialog.form().setText(C::Instalment, "666,67");
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.messageTexts(),
              std::vector<std::string>{std::string(messageOf(GoalSeekError::InstalmentBelowInterest))});
    EXPECT_EQ(port.lastFocus(), C::Instalment);
    EXPECT_EQ(dialog.form().text(C::Repayment), "");
    dialog.run().press(PageButton::Cancel);
    EXPECT_EQ(credit.initialRepaymentRate, 100);
}

// The mortgage dialog's page 1 offers the goal seek beside "Berechnen"; OK of the goal seek
// shows its answer on the page.
TEST(GoalSeekDialog, RunsFromThePageOneOfTheMortgageDialog) {
    ScriptedDialogue port;
    HelpContext help;
    CreditList list;
    std::deque<std::function<void(WizardRun&)>> steps;
    CreditDialogServices services{[&](WizardRun& run) {
                                      ASSERT_FALSE(steps.empty());
                                      auto step = std::move(steps.front());
                                      steps.pop_front();
                                      step(run);
                                  },
                                  nullptr, "/", {}};
    CreditDialog<MortgageCredit> d(list, 1, 100000, port, help, services);
    WizardRun& run = d.run();
    EXPECT_EQ(run.current().buttons().command, kGoalSeekButton);
    EXPECT_EQ(run.current().buttons().commandLabel, kGoalSeekButtonLabel);
    run.current().form().setText(MortgageControl::LoanAmount, "100.000");
    run.current().form().setText(MortgageControl::PayoutRate, "100,00");
    steps.push_back([](WizardRun& nested) {
        EXPECT_EQ(nested.current().dialog(), kGoalSeekDialog);
        nested.current().form().setText(C::Term, "240");
        nested.press(PageButton::Ok);
    });
    run.command(kGoalSeekButton);
    EXPECT_TRUE(steps.empty());
    const std::int32_t rate = d.workingCopy().initialRepaymentRate;
    EXPECT_EQ(run.current().form().text(MortgageControl::InitialRepayment),
              formatNumber(rate, 2));
    EXPECT_LE(termOf(d.workingCopy()), 240);
    EXPECT_TRUE(port.messageTexts().empty());

    // A variable rate has no goal seek.
    run.current().form().setChecked(MortgageControl::VariableRate, true);
    run.command(kGoalSeekButton);
    EXPECT_EQ(port.messageTexts(),
              std::vector<std::string>{std::string(messageOf(GoalSeekError::NotFixedRate))});
}

} // namespace
} // namespace domora

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/base/byte_stream.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/effective_rate_dialog.h"
#include "core/forms/field_messages.h"

using namespace domora;

namespace {

using C = EffectiveRateControl;

constexpr int kCallerHelp = 4002; // the mortgage dialog's page 2

std::string bodyOf(const MortgageCredit& credit) {
    ByteOutput out;
    credit.writeBody(out);
    return out.data();
}

// 95.000 DM paid out at 95 % of a 100.000 DM loan, 8 % nominal, 1 % repayment, five years
// fixed, everything settled monthly: 9,71 % effective.
MortgageCredit discountedMortgage() {
    MortgageCredit m;
    m.payoutAmount = 95000;
    m.financedAmount = 95000;
    m.loanAmount = 100000;
    m.nominalRate = 800;
    m.payoutRate = 9500;
    m.disagio = 5000;
    m.effectiveRate = 971;
    return m;
}

class EffectiveRateDialogTest : public testing::Test {
protected:
    MortgageCredit credit = discountedMortgage();
    ScriptedDialogue port;
    HelpContext help{kCallerHelp};
    EffectiveRateDialog dialog{credit, port, help};

    void type(int control, const char* text) { dialog.form().setText(control, text); }
    const std::string& shown(int control) { return dialog.form().text(control); }
    void solveFor(int radio) {
        dialog.form().checkRadio(radio, C::SolveForNominal, C::SolveForPayout);
    }
    WizardOutcome press(PageButton b) { return dialog.run().press(b); }
};

TEST_F(EffectiveRateDialogTest, OpensOnTheCreditsValuesSolvingForTheNominalRate) {
    EXPECT_EQ(dialog.run().current().title(), "Effektivzins (PAngV)");
    EXPECT_EQ(help.current(), kEffectiveRateHelp);
    EXPECT_EQ(shown(C::LoanAmount), "100.000");
    EXPECT_EQ(shown(C::PayoutAmount), "95.000");
    EXPECT_EQ(shown(C::NominalRate), "8,00");
    EXPECT_EQ(shown(C::PayoutRate), "95,00");
    EXPECT_EQ(shown(C::Disagio), "5.000");
    EXPECT_EQ(shown(C::EffectiveRate), "9,71");
    EXPECT_EQ(dialog.form().checkedRadio(C::SolveForNominal, C::SolveForPayout),
              C::SolveForNominal);
    EXPECT_EQ(dialog.form().text(C::SolveCaption), "Zu berechnen:");
}

// -------- compute, each way --------

struct ComputeCase {
    const char* name;
    const char* typedNominal; // typed into 303, 305 and 306 ("" empties the field)
    const char* typedPayoutRate;
    const char* typedDisagio;
    int solveFor;
    // Shown afterwards (303, 305, 301, 306); the copy holds the same figures.
    const char* shownNominal;
    const char* shownPayoutRate;
    const char* shownLoan;
    const char* shownDisagio;
    std::int32_t copyDisagio; // negative when the payout exceeds the loan
};

void PrintTo(const ComputeCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectiveRateCompute : public EffectiveRateDialogTest,
                             public testing::WithParamInterface<ComputeCase> {};

TEST_P(EffectiveRateCompute, SolvesForTheCheckedValueAndKeepsTheEffectiveRate) {
    const ComputeCase& c = GetParam();
    type(C::NominalRate, c.typedNominal);
    type(C::PayoutRate, c.typedPayoutRate);
    type(C::Disagio, c.typedDisagio);
    solveFor(c.solveFor);
    EXPECT_EQ(press(PageButton::Calc), WizardOutcome::Running);
    EXPECT_TRUE(port.events().empty());

    EXPECT_EQ(shown(C::NominalRate), c.shownNominal);
    EXPECT_EQ(shown(C::PayoutRate), c.shownPayoutRate);
    EXPECT_EQ(shown(C::LoanAmount), c.shownLoan);
    EXPECT_EQ(shown(C::Disagio), c.shownDisagio);
    EXPECT_EQ(shown(C::EffectiveRate), "9,71");
    EXPECT_EQ(shown(C::PayoutAmount), "95.000");

    const EffectiveRateCopy& copy = dialog.copy();
    EXPECT_EQ(copy.payoutAmount, 95000);
    EXPECT_EQ(copy.effectiveRate, 971);
    EXPECT_EQ(copy.disagio, c.copyDisagio);
    EXPECT_EQ(copy.loanAmount - copy.payoutAmount, copy.disagio);
    // The values found rate the credit at the effective rate it had.
    const RateResult back = EffectiveRateOf(copy.payoutRate, copy.nominalRate, copy.terms);
    EXPECT_LE(std::abs(back.hundredths - 971), 1);
    // The credit is not touched before OK.
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveRateCompute,
    testing::Values(
        // Less disagio for the same effective rate: a lower nominal rate.
        ComputeCase{"nominal_for_a_higher_payout_rate", "8,00", "96", "5000", C::SolveForNominal,
                    "8,26", "96,00", "98.958", "3.958", 3958},
        // A higher nominal rate for the same effective rate: less disagio.
        ComputeCase{"payout_for_a_higher_nominal_rate", "8,5", "95,00", "5.000", C::SolveForPayout,
                    "8,50", "96,94", "97.999", "2.999", 2999},
        // Without a payout rate the disagio gives the loan and the payout rate first.
        ComputeCase{"nominal_from_a_disagio", "8,00", "", "3000", C::SolveForNominal, "8,50",
                    "96,94", "97.999", "2.999", 2999},
        // With both given the payout rate decides; the disagio follows from it.
        ComputeCase{"payout_rate_wins_over_disagio", "8,00", "95,00", "9999", C::SolveForNominal,
                    "8,00", "95,00", "100.000", "5.000", 5000},
        // A dear nominal rate needs a payout above the loan: no disagio to show.
        ComputeCase{"payout_above_the_loan", "12", "95,00", "5000", C::SolveForPayout, "12,00",
                    "110,34", "86.098", "", -8902}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectiveRateDialogTest, ComputingTwiceGivesTheSameFigures) {
    type(C::PayoutRate, "96");
    press(PageButton::Calc);
    const EffectiveRateCopy first = dialog.copy();
    press(PageButton::Calc);
    EXPECT_EQ(dialog.copy().nominalRate, first.nominalRate);
    EXPECT_EQ(dialog.copy().loanAmount, first.loanAmount);
    EXPECT_EQ(dialog.copy().disagio, first.disagio);
}

// -------- refusals --------

TEST_F(EffectiveRateDialogTest, NeitherPayoutRateNorDisagioOnlyBeeps) {
    type(C::PayoutRate, "");
    type(C::Disagio, "  ");
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Running);
    ASSERT_EQ(port.events().size(), 1u);
    EXPECT_EQ(port.events()[0].kind, ScriptedDialogue::Kind::Beep);
    EXPECT_EQ(shown(C::LoanAmount), "100.000");
    EXPECT_EQ(shown(C::NominalRate), "8,00");
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
}

struct RefusalCase {
    const char* name;
    const char* payoutRate;
    const char* disagio;
    int focus;           // 0: no focus event
    const char* message; // nullptr: a beep only
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectiveRateRefusals : public EffectiveRateDialogTest,
                              public testing::WithParamInterface<RefusalCase> {};

TEST_P(EffectiveRateRefusals, StopWithoutTouchingTheCredit) {
    const RefusalCase& c = GetParam();
    type(C::PayoutRate, c.payoutRate);
    type(C::Disagio, c.disagio);
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(port.lastFocus(), c.focus);
    if (c.message) {
        ASSERT_EQ(port.messageTexts().size(), 1u);
        EXPECT_EQ(port.messageTexts()[0], c.message);
    } else {
        EXPECT_TRUE(port.messageTexts().empty());
    }
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveRateRefusals,
    testing::Values(
        // The field framework's own message for a malformed number.
        RefusalCase{"malformed_payout_rate", "95,x", "", C::PayoutRate,
                    "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge, ggf. "
                    "gefolgt von Komma und bis zu 2 Nachkommastellen."},
        RefusalCase{"malformed_disagio", "", "5,5", C::Disagio,
                    "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge ohne "
                    "Komma und ohne Nachkommastellen."},
        // No loan could be paid out at 0 %: refused rather than divided by zero.
        RefusalCase{"payout_rate_zero", "0", "", C::PayoutRate, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectiveRateDialog, NothingPaidOutHasNoPayoutRate) {
    MortgageCredit credit = discountedMortgage();
    credit.payoutAmount = 0;
    const std::string before = bodyOf(credit);
    ScriptedDialogue port;
    HelpContext help;
    EffectiveRateDialog dialog(credit, port, help);
    dialog.form().setText(C::PayoutRate, "");
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(port.lastFocus(), C::Disagio);
    EXPECT_EQ(bodyOf(credit), before);
}

TEST(EffectiveRateDialog, ASchemeWithoutARateGetsTheCreditDialogsMessage) {
    MortgageCredit credit = discountedMortgage();
    credit.instalmentPeriod = 12; // yearly instalments, monthly repayment
    const std::string before = bodyOf(credit);
    ScriptedDialogue port;
    HelpContext help;
    EffectiveRateDialog dialog(credit, port, help);
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Running);
    ASSERT_EQ(port.events().size(), 2u);
    EXPECT_EQ(port.events()[0].kind, ScriptedDialogue::Kind::Beep);
    EXPECT_EQ(port.events()[1].text, "Anzahl der Tilgungs-\n\rverrechnungen zu hoch !");
    EXPECT_EQ(port.events()[1].caption, "Domora");
    EXPECT_EQ(port.events()[1].icon, Icon::Exclamation);
    EXPECT_EQ(bodyOf(credit), before);
}

// -------- OK and Cancel --------

TEST_F(EffectiveRateDialogTest, OkComputesAndStoresTheSixValues) {
    type(C::PayoutRate, "96");
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    MortgageCredit expected = discountedMortgage();
    expected.nominalRate = 826;
    expected.payoutRate = 9600;
    expected.loanAmount = 98958;
    expected.disagio = 3958;
    // Everything else, the effective rate and the payout amount included, as it was.
    EXPECT_EQ(bodyOf(credit), bodyOf(expected));
    EXPECT_EQ(help.current(), kCallerHelp);
}

TEST_F(EffectiveRateDialogTest, CancelLeavesTheCreditAsItWas) {
    type(C::PayoutRate, "96");
    solveFor(C::SolveForPayout);
    press(PageButton::Calc);
    ASSERT_NE(dialog.copy().payoutRate, 9500);
    EXPECT_EQ(press(PageButton::Cancel), WizardOutcome::Cancelled);
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
    EXPECT_EQ(help.current(), kCallerHelp);
}

} // namespace

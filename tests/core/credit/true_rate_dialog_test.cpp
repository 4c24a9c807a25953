#include <gtest/gtest.h>

#include <string>

#include "core/base/byte_stream.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/true_rate_dialog.h"

using namespace domora;

namespace {

using C = TrueRateControl;

constexpr int kCallerHelp = 4000; // the mortgage dialog's page 1

std::string bodyOf(const MortgageCredit& credit) {
    ByteOutput out;
    credit.writeBody(out);
    return out.data();
}

MortgageCredit mortgage(std::int32_t payout, std::int32_t loan, std::int32_t payoutRate,
                        std::int32_t nominal, RateTerms terms) {
    MortgageCredit m;
    m.payoutAmount = payout;
    m.financedAmount = payout;
    m.loanAmount = loan;
    m.payoutRate = payoutRate;
    m.disagio = loan - payout;
    m.nominalRate = nominal;
    m.initialRepaymentRate = terms.repayment;
    m.fixedRateMonths = terms.fixedMonths;
    m.instalmentPeriod = terms.instalmentPeriod;
    m.repaymentPeriod = terms.repaymentPeriod;
    m.interestPeriod = terms.interestPeriod;
    m.trueEffectiveRate = 1234; // stale: the dialog computes it anew
    return m;
}

// 95.000 DM paid out at 95 % of 100.000 DM, 8 %, 1 % repayment, five years, monthly.
MortgageCredit discountedMortgage() {
    return mortgage(95000, 100000, 9500, 800, {100, 60, 1, 1, 1});
}

const std::string& shown(TrueRateDialog& dialog, int control) {
    return dialog.form().text(control);
}

// -------- no side costs: the PAngV rate --------

struct NoCostsCase {
    const char* name;
    MortgageCredit credit;
    const char* loan;
    const char* payoutRate;
    const char* disagio;
    const char* rate;
};

void PrintTo(const NoCostsCase& c, std::ostream* os) {
    *os << c.name;
}

class TrueRateWithoutCosts : public testing::TestWithParam<NoCostsCase> {};

TEST_P(TrueRateWithoutCosts, ShowsTheDisagioAndThePangvRate) {
    const NoCostsCase& c = GetParam();
    MortgageCredit credit = c.credit;
    ScriptedDialogue port;
    HelpContext help;
    TrueRateDialog dialog(credit, port, help);
    for (int item = C::CommitmentInterest; item <= C::NotaryFees; ++item)
        dialog.form().setText(item, "0");
    EXPECT_EQ(dialog.run().press(PageButton::Calc), WizardOutcome::Running);
    EXPECT_TRUE(port.events().empty());

    EXPECT_EQ(shown(dialog, C::LoanAmount), c.loan);
    EXPECT_EQ(shown(dialog, C::PayoutRate), c.payoutRate);
    EXPECT_EQ(shown(dialog, C::Disagio), c.disagio);
    EXPECT_EQ(shown(dialog, C::EffectiveRate), c.rate);
    const RateResult pangv =
        EffectiveRateOf(credit.payoutRate, credit.nominalRate, mortgageRateTerms(credit));
    EXPECT_EQ(dialog.copy().trueEffectiveRate, pangv.hundredths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrueRateWithoutCosts,
    testing::Values(NoCostsCase{"disagio_five_years", discountedMortgage(), "100.000", "95,00",
                                "5.000", "9,71"},
                    NoCostsCase{"full_payout_ten_years",
                                mortgage(100000, 100000, 10000, 800, {100, 120, 1, 1, 1}),
                                "100.000", "100,00", "0", "8,31"},
                    NoCostsCase{"quarterly_instalments_yearly_interest",
                                mortgage(98000, 100000, 9800, 750, {200, 120, 3, 3, 12}), "100.000",
                                "98,00", "2.000", "7,86"}),
    [](const auto& info) { return std::string(info.param.name); });

// -------- with side costs --------

class TrueRateDialogTest : public testing::Test {
protected:
    MortgageCredit credit = discountedMortgage();
    ScriptedDialogue port;
    HelpContext help{kCallerHelp};
    TrueRateDialog dialog{credit, port, help};

    void type(int control, const char* text) { dialog.form().setText(control, text); }
    const std::string& shown(int control) { return dialog.form().text(control); }
    WizardOutcome press(PageButton b) { return dialog.run().press(b); }
    // 3.000 DM of side costs, one item left empty.
    void typeCosts() {
        type(C::CommitmentInterest, "1.000");
        type(C::PartialPayoutSurcharges, "500");
        type(C::ValuationCosts, "");
        type(C::AccountFees, "250");
        type(C::GuaranteeFees, "0");
        type(C::NotaryFees, "1250");
    }
};

TEST_F(TrueRateDialogTest, OpensOnTheCreditsValues) {
    credit.notaryFees = 800;
    TrueRateDialog opened(credit, port, help);
    EXPECT_EQ(opened.run().current().title(), "Effektivzins (wahr)");
    EXPECT_EQ(help.current(), kEffectiveRateHelp);
    EXPECT_EQ(opened.form().text(C::LoanAmount), "100.000");
    EXPECT_EQ(opened.form().text(C::PayoutAmount), "95.000");
    EXPECT_EQ(opened.form().text(C::CommitmentInterest), "0");
    EXPECT_EQ(opened.form().text(C::NotaryFees), "800");
    EXPECT_EQ(opened.form().text(C::PayoutRate), "95,00");
    EXPECT_EQ(opened.form().text(C::Disagio), "5.000");
    // The credit's true rate as it stands (no fees, no other costs: its PAngV rate at 95 %),
    // not the figure the record held.
    EXPECT_EQ(opened.form().text(C::EffectiveRate), "9,71");
    EXPECT_EQ(opened.form().text(C::FeesHeading), "Gebühren ");
}

TEST_F(TrueRateDialogTest, CountsTheCostsAsFurtherDisagio) {
    typeCosts();
    press(PageButton::Calc);
    EXPECT_TRUE(port.events().empty());
    // K = 5.000 + 3.000; L' = 95.000 + K; P' = 95.000 / 103.000 = 92,23 %.
    EXPECT_EQ(shown(C::Disagio), "8.000");
    EXPECT_EQ(shown(C::LoanAmount), "103.000");
    EXPECT_EQ(shown(C::PayoutRate), "92,23");
    EXPECT_EQ(shown(C::EffectiveRate), "10,54");
    EXPECT_EQ(shown(C::ValuationCosts), "0");
    EXPECT_EQ(shown(C::CommitmentInterest), "1.000");
    // The copy's disagio stays, so computing again counts the costs once.
    press(PageButton::Calc);
    EXPECT_EQ(shown(C::Disagio), "8.000");
    EXPECT_EQ(shown(C::LoanAmount), "103.000");
    EXPECT_EQ(dialog.copy().trueEffectiveRate, 1054);
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
}

TEST_F(TrueRateDialogTest, OkStoresTheItemsTheirSumAndTheTrueRate) {
    typeCosts();
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Ok);
    MortgageCredit expected = discountedMortgage();
    expected.commitmentInterest = 1000;
    expected.partialPayoutSurcharges = 500;
    expected.valuationCosts = 0;
    expected.accountFees = 250;
    expected.guaranteeFees = 0;
    expected.notaryFees = 1250;
    expected.otherCosts = 3000;
    expected.trueEffectiveRate = 1054;
    // Loan amount, payout rate and disagio as they were.
    EXPECT_EQ(bodyOf(credit), bodyOf(expected));
    EXPECT_EQ(help.current(), kCallerHelp);
}

TEST_F(TrueRateDialogTest, CancelLeavesTheCreditAsItWas) {
    typeCosts();
    press(PageButton::Calc);
    EXPECT_EQ(press(PageButton::Cancel), WizardOutcome::Cancelled);
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
    EXPECT_EQ(help.current(), kCallerHelp);
}

TEST_F(TrueRateDialogTest, AMalformedItemStopsBeforeAnythingIsShown) {
    typeCosts();
    type(C::AccountFees, "2x0");
    EXPECT_EQ(press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.lastFocus(), C::AccountFees);
    EXPECT_EQ(shown(C::Disagio), "5.000");
    EXPECT_EQ(bodyOf(credit), bodyOf(discountedMortgage()));
}

TEST(TrueRateDialog, NothingPaidOutIsRefusedRatherThanDividedByZero) {
    MortgageCredit credit = mortgage(0, 0, 10000, 800, {100, 60, 1, 1, 1});
    const std::string before = bodyOf(credit);
    ScriptedDialogue port;
    HelpContext help;
    TrueRateDialog dialog(credit, port, help);
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_EQ(port.lastFocus(), C::CommitmentInterest);
    EXPECT_EQ(bodyOf(credit), before);
}

} // namespace

#include <gtest/gtest.h>

#include <string>

#include "core/base/byte_stream.h"
#include "core/conditions/conditions_dialog.h"
#include "core/conditions/lender_conditions.h"
#include "core/base/scripted_dialogue.h"
#include "core/temp_dir.h"

using namespace domora;

namespace {

MortgageCondition bank() {
    MortgageCondition c;
    c.lender.setText("Hansa Hypothekenbank");
    c.fixedYears = 10;
    c.payoutRate = 9800;
    c.nominalRate = 720;
    c.effectiveRate = 762;
    c.feesRate = 50;
    c.feesAmount = 300;
    c.instalmentsPerYear = 12;
    c.settlementsPerYear = 4;
    return c;
}

LenderConditions sample() {
    LenderConditions c;
    c.mortgagesByName.text.setText("01.06.1995");
    c.mortgagesByName.conditions.add(bank());
    MortgageCondition cheaper = bank();
    cheaper.lender.setText("Rheinische Bodenkredit");
    cheaper.effectiveRate = 731;
    c.mortgagesByName.conditions.add(cheaper);
    c.mortgagesByRate.conditions.add(cheaper);
    c.mortgagesByRate.conditions.add(bank());
    BuildingSocietyCondition s;
    s.society.setText("Bausparkasse Nordwestdeutschland Gemeinschaft");
    s.tariff.setText("Standard S");
    s.minimumSavingsRate = 4000;
    s.repaymentRate = 600;
    s.feesRate = 100;
    s.creditInterestRate = 250;
    s.loanRate = 450;
    c.buildingSocieties.conditions.add(s);
    LifeInsuranceCondition l;
    l.insurer.setText("Allgemeine Lebensversicherung");
    l.fixedYears = 10;
    l.termYears = 25;
    l.payoutRate = 10000;
    l.nominalRate = 750;
    l.effectiveRate = 776;
    l.loanFeesRate = 100;
    l.unused = 77;
    l.instalmentsPerYear = 4;
    c.lifeInsurers.conditions.add(l);
    return c;
}

} // namespace

TEST(LenderConditions, BodiesHaveTheirLayoutAndTheFileRoundTrips) {
    ByteOutput m, s, l;
    bank().writeBody(m);
    EXPECT_EQ(m.data().size(), 256u + 8 * 4);
    sample().buildingSocieties.conditions.items[0].writeBody(s);
    EXPECT_EQ(s.data().size(), 512u + 5 * 4);
    sample().lifeInsurers.conditions.items[0].writeBody(l);
    EXPECT_EQ(l.data().size(), 256u + 8 * 4);

    const std::string bytes = encodeConditions(sample());
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xD1\x07", 2)); // 2001
    const DecodedConditions back = decodeConditions(bytes);
    EXPECT_FALSE(back.damaged());
    EXPECT_EQ(back.conditions.date(), "01.06.1995");
    EXPECT_EQ(back.conditions.lifeInsurers.conditions.items.at(0).unused, 77);
    EXPECT_EQ(encodeConditions(back.conditions), bytes);
    const DecodedConditions cut = decodeConditions(bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(cut.listsRead, 3);
    EXPECT_TRUE(cut.conditions.lifeInsurers.conditions.items.empty());
}

TEST(LenderConditions, MortgageWithFourSettlementsGivesThreeMonthPeriods) {
    MortgageCredit credit;
    credit.payoutAmount = 200000;
    applyCondition(bank(), credit);
    EXPECT_EQ(credit.nominalRate, 720);
    EXPECT_EQ(credit.payoutRate, 9800);
    EXPECT_EQ(credit.feesRate, 50);
    EXPECT_EQ(credit.fixedRateMonths, 120);
    EXPECT_EQ(credit.trueEffectiveRate, 762);
    EXPECT_EQ(credit.otherCosts, 300);
    EXPECT_EQ(credit.interestPeriod, 3);
    EXPECT_EQ(credit.repaymentPeriod, 3);
    EXPECT_EQ(credit.instalmentPeriod, 1);
    EXPECT_EQ(credit.payoutAmount, 200000);
    EXPECT_EQ(credit.effectiveRate, 900); // the PAngV rate is the dialog's to compute
}

TEST(LenderConditions, ACountPerYearTheCreditCannotHoldLeavesThePeriod) {
    MortgageCondition odd = bank();
    odd.settlementsPerYear = 0;
    odd.instalmentsPerYear = 2;
    MortgageCredit credit;
    credit.interestPeriod = 12;
    applyCondition(odd, credit);
    EXPECT_EQ(credit.interestPeriod, 12);
    EXPECT_EQ(credit.instalmentPeriod, 1);
}

TEST(LenderConditions, BuildingSocietyAndLifeInsuranceTakeTheirFields) {
    const LenderConditions c = sample();
    BuildingSavingsCredit b;
    b.contractSum = 100000;
    applyCondition(c.buildingSocieties.conditions.items[0], b);
    EXPECT_EQ(b.buildingSociety.text(), "Bausparkasse Nordwestdeutschland Gemeinschaft");
    EXPECT_EQ(b.tariff.text(), "Standard S");
    EXPECT_EQ(b.minimumSavingsRate, 4000);
    EXPECT_EQ(b.repaymentRate, 600);
    EXPECT_EQ(b.loanRate, 450);
    EXPECT_EQ(b.creditInterestRate, 250);
    EXPECT_EQ(b.feesRate, 100);
    EXPECT_EQ(b.contractSum, 100000);
    LifeInsuranceCredit l;
    applyCondition(c.lifeInsurers.conditions.items[0], l);
    EXPECT_EQ(l.nominalRate, 750);
    EXPECT_EQ(l.fixedRateMonths, 120);
    EXPECT_EQ(l.termYears, 25);
    EXPECT_EQ(l.feesRate, 100);
    EXPECT_EQ(l.effectiveRate, 776);
    EXPECT_EQ(l.instalmentPeriod, 3);
}

TEST(ConditionsDialog, MortgagesInEitherOrderWithTheirLinesAndCaption) {
    const LenderConditions c = sample();
    ConditionsDialog d(c, CreditKind::Mortgage);
    EXPECT_EQ(d.dialog(), 350);
    EXPECT_EQ(d.title(), "Hypothekendarlehen mit Stand vom 01.06.1995");
    EXPECT_TRUE(d.form().checked(ConditionsControl::ByLender));
    EXPECT_EQ(d.lines().at(0), "Hansa Hypothekenbank\t10\t98,00\t7,20\t7,62\t0,50\t300");
    EXPECT_EQ(d.tabStops()[0], 100);
    d.setByEffectiveRate(true);
    EXPECT_EQ(d.lines().at(0).substr(0, 10), "Rheinische");
    d.doubleClick(1);
    EXPECT_FALSE(d.isOpen());
    MortgageCredit credit;
    ASSERT_TRUE(d.applyTo(credit));
    EXPECT_EQ(credit.trueEffectiveRate, 762);
    BuildingSavingsCredit wrongKind;
    EXPECT_FALSE(d.applyTo(wrongKind));
}

TEST(ConditionsDialog, CancelWritesNothingAndOkNeedsASelection) {
    const LenderConditions c = sample();
    ConditionsDialog d(c, CreditKind::LifeInsurance);
    EXPECT_EQ(d.dialog(), 352);
    EXPECT_EQ(d.lines().at(0), "Allgemeine Lebensversicherun\t7,50\t100,00\t10\t25\t1,00\t7,76");
    d.ok();
    EXPECT_TRUE(d.isOpen());
    d.select(0);
    d.cancel();
    LifeInsuranceCredit credit;
    EXPECT_FALSE(d.applyTo(credit));
    EXPECT_EQ(credit.nominalRate, 660);
}

TEST(ConditionsDialog, BuildingSocietyNamesAreCutTo28Characters) {
    const LenderConditions c = sample();
    ConditionsDialog d(c, CreditKind::BuildingSavings);
    EXPECT_EQ(d.title(), "Bausparkassen mit Stand vom 01.06.1995");
    EXPECT_EQ(d.lines().at(0),
              "Bausparkasse Nordwestdeutsch\tStandard S\t40,00\t6,00\t2,50\t4,50\t1,00");
}

// The dialogs' file: missing gives nothing after a beep; cut short, the lists read whole after a
// beep and the message.
TEST(LoadLenderConditions, MissingOrDamagedFile) {
    domora::testing::TempDir dir;
    ScriptedDialogue port;
    EXPECT_TRUE(loadLenderConditions(dir.path(), port).mortgagesByName.conditions.items.empty());
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_TRUE(port.messageTexts().empty());
    const std::string whole = domora::testing::readTestFile(DOMORA_SOURCE_DIR "/data/dmr_db.dat");
    domora::testing::writeTestFile(dir / "dmr_db.dat", whole.substr(0, whole.size() / 2));
    const LenderConditions cut = loadLenderConditions(dir.path(), port);
    EXPECT_FALSE(cut.mortgagesByName.conditions.items.empty());
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kConditionsDamagedText)});
}

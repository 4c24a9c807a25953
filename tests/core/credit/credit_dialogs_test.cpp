#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/base/scripted_dialogue.h"
#include "core/credit/credit_dialogs.h"
#include "core/credit/credits_dialog.h"
#include "core/credit/effective_rate_dialog.h"
#include "core/forms/field_messages.h"

using namespace domora;

namespace {

using CC = CreditsControl;
using MC = MortgageControl;
using BC = BuildingSavingsControl;
using LC = LifeInsuranceControl;

constexpr int kCallerHelp = 1030;

// A stand-in for the conditions library: records the calls and writes lender values into
// the credit it is given.
class FakeLenders : public LenderLibrary {
public:
    bool loadable = true;
    bool loaded = false;
    std::uint8_t answer = kLenderValuesTaken;
    int loadAttempts = 0;
    int shows = 0;
    int bringsToFront = 0;
    std::uint8_t kindSeen = 0;
    std::string pathSeen;
    std::function<void(void*)> write;

    bool ensureLoaded() override {
        ++loadAttempts;
        loaded = loaded || loadable;
        return loaded;
    }
    bool showDatabase(std::uint8_t& kind, void** credit, const char* path) override {
        ++shows;
        kindSeen = kind;
        pathSeen = path;
        if (write && answer == kLenderValuesTaken)
            write(*credit);
        kind = answer;
        return true;
    }
    bool showMyself() override {
        ++bringsToFront;
        return true;
    }
};

// The program around the dialogs: a port, the help context, the plan's flag and a queue
// of steps, each of which drives one nested dialog to its end.
class CreditDialogsTest : public testing::Test {
protected:
    using Step = std::function<void(WizardRun&)>;

    ScriptedDialogue port;
    HelpContext help{kCallerHelp};
    bool modified = false;
    std::deque<Step> nested;
    FakeLenders lenders;
    CreditDialogServices services{[this](WizardRun& run) { runNext(run); }, &lenders,
                                  "/daten/", {}};
    PropertyRecord property;
    PersonRecord person;

    void runNext(WizardRun& run) {
        ASSERT_FALSE(nested.empty()) << "a dialog opened that no step expects";
        Step step = std::move(nested.front());
        nested.pop_front();
        step(run);
    }
    std::unique_ptr<CreditsDialog> open(const CreditList* list, bool withProperty = true) {
        return std::make_unique<CreditsDialog>(
            list, "Finanzierung mit einem langen Namen",
            CreditsDialogContext{&person, withProperty ? &property : nullptr, modified}, port, help,
            services);
    }
    static Form& form(WizardRun& run) { return run.current().form(); }
    static void type(WizardRun& run, int control, const char* text) {
        form(run).setText(control, text);
    }
    static void select(WizardRun& run, int slot) {
        form(run).setSelected(CC::Slots, slot - 1);
        run.selectionChanged(CC::Slots);
    }
    static void chooseKind(WizardRun& run, int radio) {
        form(run).checkRadio(radio, CC::Mortgage, CC::LifeInsurance);
    }

    void SetUp() override {
        property.totalCosts = 400000;
        person.totalEquity = 100000;
    }
};

TEST_F(CreditDialogsTest, CreditsDialogShowsTheSummaryAndSlots) {
    CreditList list;
    auto m = std::make_unique<MortgageCredit>();
    m->financedAmount = 120000;
    list.put(2, std::move(m));
    auto dialog = open(&list);
    WizardRun& run = dialog->run();
    EXPECT_EQ(run.current().title(), "Finanzierung mit ein");
    EXPECT_EQ(help.current(), CreditHelp::CreditsDialog);
    const Form& f = form(run);
    EXPECT_EQ(f.text(CC::TotalCosts), "400.000");
    EXPECT_EQ(f.text(CC::Equity), "100.000");
    EXPECT_EQ(f.text(CC::NeededLoanSum), "300.000");
    EXPECT_EQ(f.text(CC::StillToFinance), "180.000");
    EXPECT_EQ(f.text(CC::EquityShare), "25,00");
    ASSERT_EQ(f.lines(CC::Slots).size(), 6u);
    EXPECT_EQ(f.lines(CC::Slots)[0], "   1. Kredit");
    EXPECT_EQ(f.lines(CC::Slots)[5], "   6. Kredit");
    EXPECT_EQ(f.selected(CC::Slots), 0);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(f.visible(CC::FirstMarker + slot - 1), slot == 2) << slot;
    EXPECT_EQ(f.checkedRadio(CC::Mortgage, CC::LifeInsurance), 0);
    select(run, 2);
    EXPECT_EQ(f.checkedRadio(CC::Mortgage, CC::LifeInsurance), CC::Mortgage);
    run.press(PageButton::Cancel);
    EXPECT_EQ(help.current(), kCallerHelp);
}

TEST_F(CreditDialogsTest, WithoutPropertyTotalsAreZeroAndShareBlank) {
    CreditList list;
    auto b = std::make_unique<BuildingSavingsCredit>();
    b->financedAmount = 45000;
    list.put(1, std::move(b));
    auto dialog = open(&list, false);
    const Form& f = form(dialog->run());
    EXPECT_EQ(f.text(CC::TotalCosts), "0");
    EXPECT_EQ(f.text(CC::NeededLoanSum), "0");
    EXPECT_EQ(f.text(CC::EquityShare), " ");
    EXPECT_EQ(f.text(CC::StillToFinance), "-45.000");
}

TEST_F(CreditDialogsTest, NewMortgageStartsWithWhatIsStillToFinanceAndCompletesFromPayoutRate) {
    auto dialog = open(nullptr);
    WizardRun& run = dialog->run();
    chooseKind(run, CC::Mortgage);
    nested.push_back([](WizardRun& credit) {
        EXPECT_EQ(credit.current().dialog(), 300);
        EXPECT_EQ(form(credit).text(MC::PayoutAmount), "300.000");
        type(credit, MC::LoanAmount, "");
        type(credit, MC::PayoutRate, "95,00");
        type(credit, MC::Disagio, "");
        credit.press(PageButton::Calc);
        EXPECT_EQ(form(credit).text(MC::LoanAmount), "315.789");
        EXPECT_EQ(form(credit).text(MC::Disagio), "15.789");
        credit.press(PageButton::Next);
        ASSERT_EQ(credit.current().dialog(), 301);
        EXPECT_EQ(form(credit).text(MC::EffectiveRate), "9,71");
        credit.press(PageButton::Ok);
        EXPECT_EQ(credit.outcome(), WizardOutcome::Ok);
    });
    run.command(CC::Edit);
    EXPECT_TRUE(nested.empty());
    const MortgageCredit* m = dialog->workingList().creditAt<MortgageCredit>(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->loanAmount, 315789);
    EXPECT_EQ(m->disagio, 15789);
    EXPECT_EQ(m->financedAmount, 300000);
    EXPECT_EQ(m->monthlyRates[0], 800);
    EXPECT_TRUE(modified);
    EXPECT_TRUE(form(run).visible(CC::FirstMarker));
    EXPECT_EQ(form(run).text(CC::StillToFinance), "0");
    EXPECT_EQ(form(run).checkedRadio(CC::Mortgage, CC::LifeInsurance), CC::Mortgage);
    run.press(PageButton::Ok);
    auto taken = dialog->takeList();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->total, 300000);
}

TEST_F(CreditDialogsTest, KindChangeAnsweredNoKeepsTheMortgage) {
    CreditList list;
    list.put(1, std::make_unique<MortgageCredit>());
    auto dialog = open(&list);
    WizardRun& run = dialog->run();
    chooseKind(run, CC::BuildingSavings);
    port.queueAnswer(Answer::No);
    run.command(CC::Edit);
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0],
              "Diesem Darlehen wurde schon ein anderer Typ zugeordnet !\n\r\n         Ändern ?");
    EXPECT_EQ(port.events()[0].kind, ScriptedDialogue::Kind::Beep);
    EXPECT_EQ(port.events()[1].caption, "Domora");
    EXPECT_EQ(port.events()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(dialog->workingList().kind(1), CreditKind::Mortgage);
    EXPECT_EQ(form(run).checkedRadio(CC::Mortgage, CC::LifeInsurance), CC::Mortgage);
}

TEST_F(CreditDialogsTest, KindChangeAnsweredYesDeletesAndOpensTheOtherKind) {
    CreditList list;
    list.put(1, std::make_unique<MortgageCredit>());
    auto dialog = open(&list);
    WizardRun& run = dialog->run();
    chooseKind(run, CC::LifeInsurance);
    port.queueAnswer(Answer::Yes);
    nested.push_back([](WizardRun& credit) {
        EXPECT_EQ(credit.current().dialog(), 320);
        credit.press(PageButton::Cancel);
    });
    run.command(CC::Edit);
    // The old credit went with the Yes; cancelling the new one leaves the slot empty.
    EXPECT_EQ(dialog->workingList().kind(1), CreditKind::Empty);
    EXPECT_FALSE(form(run).visible(CC::FirstMarker));
    EXPECT_EQ(form(run).checkedRadio(CC::Mortgage, CC::LifeInsurance), 0);
}

TEST_F(CreditDialogsTest, EditWithoutKindAndDeleteOfEmptySlotOnlyBeep) {
    auto dialog = open(nullptr);
    WizardRun& run = dialog->run();
    run.command(CC::Edit);
    run.command(CC::Delete);
    EXPECT_EQ(port.beepCount(), 2);
    EXPECT_TRUE(port.messageTexts().empty());
}

TEST_F(CreditDialogsTest, DeleteAsksAndRemovesOnOk) {
    CreditList list;
    list.put(3, std::make_unique<LifeInsuranceCredit>());
    auto dialog = open(&list);
    WizardRun& run = dialog->run();
    select(run, 3);
    port.queueAnswer(Answer::Cancel);
    run.command(CC::Delete);
    EXPECT_EQ(dialog->workingList().kind(3), CreditKind::LifeInsurance);
    run.command(CC::Delete);
    EXPECT_EQ(dialog->workingList().kind(3), CreditKind::Empty);
    ASSERT_EQ(port.messageTexts().size(), 2u);
    EXPECT_EQ(port.messageTexts()[0], "Kredit 3 löschen?");
    EXPECT_EQ(port.events()[0].caption, "Velta - Domora");
    EXPECT_EQ(port.events()[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(port.events()[0].icon, Icon::Question);
    EXPECT_FALSE(form(run).visible(CC::FirstMarker + 2));
}

TEST_F(CreditDialogsTest, CancelDropsTheWorkingListAndRestoresTheUnmodifiedMark) {
    CreditList list;
    auto dialog = open(&list);
    WizardRun& run = dialog->run();
    chooseKind(run, CC::LifeInsurance);
    nested.push_back([](WizardRun& credit) {
        credit.press(PageButton::Next);
        type(credit, LC::InsuranceContribution, "900");
        credit.press(PageButton::Ok);
        EXPECT_EQ(credit.outcome(), WizardOutcome::Ok);
    });
    run.command(CC::Edit);
    EXPECT_TRUE(modified);
    run.press(PageButton::Cancel);
    EXPECT_EQ(dialog->takeList(), nullptr);
    EXPECT_FALSE(modified);
    EXPECT_EQ(list.kind(1), CreditKind::Empty);
}

TEST_F(CreditDialogsTest, CancelKeepsTheModifiedMarkOfAnAlreadyModifiedPlan) {
    modified = true;
    auto dialog = open(nullptr);
    dialog->run().press(PageButton::Cancel);
    dialog->takeList();
    EXPECT_TRUE(modified);
}

// ---- the credit dialogs on their own ---------------------------------------------------

class CreditPages : public CreditDialogsTest {
protected:
    CreditList list;
    template <Credit T> std::unique_ptr<CreditDialog<T>> openCredit(int slot = 1) {
        services.markModified = [this] { modified = true; };
        return std::make_unique<CreditDialog<T>>(list, slot, 100000, port, help, services);
    }
};

struct PayoutCase {
    const char* name;
    const char* payout;
    const char* loan;
    const char* payoutRate;
    const char* disagio;
    bool ok;
    // Shown after the check, or the control focused on failure.
    const char* shownPayout;
    const char* shownLoan;
    const char* shownRate;
    const char* shownDisagio;
    int focus;
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class MortgagePayout : public CreditPages, public testing::WithParamInterface<PayoutCase> {};

TEST_P(MortgagePayout, CompletesPayoutLoanRateAndDisagio) {
    const PayoutCase& c = GetParam();
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutAmount, c.payout);
    type(run, MC::LoanAmount, c.loan);
    type(run, MC::PayoutRate, c.payoutRate);
    type(run, MC::Disagio, c.disagio);
    run.press(PageButton::Calc);
    const Form& f = form(run);
    if (c.ok) {
        EXPECT_TRUE(port.events().empty());
        EXPECT_EQ(f.text(MC::PayoutAmount), c.shownPayout);
        EXPECT_EQ(f.text(MC::LoanAmount), c.shownLoan);
        EXPECT_EQ(f.text(MC::PayoutRate), c.shownRate);
        EXPECT_EQ(f.text(MC::Disagio), c.shownDisagio);
    } else {
        EXPECT_EQ(port.lastFocus(), c.focus);
        EXPECT_GE(port.beepCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MortgagePayout,
    testing::Values(
        PayoutCase{"PayoutAndRate", "95.000", "", "95,00", "", true, "95.000", "100.000", "95,00",
                   "5.000", 0},
        PayoutCase{"RateWinsOverDisagio", "95.000", "1", "95,00", "77", true, "95.000",
                   "100.000", "95,00", "5.000", 0},
        PayoutCase{"LoanAndRate", "", "200.000", "96,50", "", true, "193.000", "200.000",
                   "96,50", "7.000", 0},
        PayoutCase{"LoanAndDisagio", "", "200.000", "", "3.000", true, "197.000", "200.000",
                   "98,50", "3.000", 0},
        PayoutCase{"PayoutAndDisagio", "97.000", "", "", "3.000", true, "97.000", "100.000",
                   "97,00", "3.000", 0},
        PayoutCase{"PayoutOnlyNeedsRate", "97.000", "", "", "", false, "", "", "", "",
                   MC::PayoutRate},
        PayoutCase{"LoanOnlyNeedsRate", "", "100.000", "", "", false, "", "", "", "",
                   MC::PayoutRate},
        PayoutCase{"RateOnlyNeedsPayout", "", "", "95,00", "", false, "", "", "", "",
                   MC::PayoutAmount},
        PayoutCase{"ZeroRateIsRefused", "95.000", "", "0", "", false, "", "", "", "",
                   MC::PayoutRate},
        PayoutCase{"ZeroLoanIsRefused", "", "0", "", "500", false, "", "", "", "",
                   MC::LoanAmount}),
    [](const auto& info) { return std::string(info.param.name); });

struct PeriodCase {
    const char* name;
    int instalment; // radio offset: 0 "12", 1 "4", 2 "1"
    int repayment;
    int interest;
    const char* message; // empty: passes
    int focus;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class MortgagePeriods : public CreditPages, public testing::WithParamInterface<PeriodCase> {};

TEST_P(MortgagePeriods, RefusesMoreSettlementsThanTheSchemeAllows) {
    const PeriodCase& c = GetParam();
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    run.press(PageButton::Next);
    ASSERT_EQ(run.current().dialog(), 301);
    form(run).checkRadio(MC::Instalment12 + c.instalment, MC::Instalment12, MC::Instalment1);
    form(run).checkRadio(MC::Repayment12 + c.repayment, MC::Repayment12, MC::Repayment1);
    form(run).checkRadio(MC::Interest12 + c.interest, MC::Interest12, MC::Interest1);
    port.clear();
    run.press(PageButton::Calc);
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(port.events().empty());
    } else {
        ASSERT_EQ(port.events().size(), 3u);
        EXPECT_EQ(port.events()[0].kind, ScriptedDialogue::Kind::Beep);
        EXPECT_EQ(port.events()[1].control, c.focus);
        EXPECT_EQ(port.events()[2].text, c.message);
        EXPECT_EQ(port.events()[2].caption, "Domora");
        EXPECT_EQ(port.events()[2].icon, Icon::Exclamation);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MortgagePeriods,
    testing::Values(
        PeriodCase{"AllMonthly", 0, 0, 0, "", 0},
        PeriodCase{"MonthlyQuarterlyYearly", 0, 1, 2, "", 0},
        PeriodCase{"YearlyRepaymentQuarterlyInterest", 0, 2, 1,
                   "Anzahl der Zinsverrechnungen zu hoch !", MC::Interest12 + 1},
        PeriodCase{"MonthlyRepaymentQuarterlyInstalments", 1, 0, 0,
                   "Anzahl der Tilgungs-\n\rverrechnungen zu hoch !", MC::Repayment12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditPages, MortgageOkPutsTheCopyIntoTheSlotAndSetsTheFinancedAmount) {
    auto d = openCredit<MortgageCredit>(4);
    WizardRun& run = d->run();
    EXPECT_EQ(help.current(), CreditHelp::MortgagePage1);
    type(run, MC::PayoutRate, "100,00");
    run.press(PageButton::Next);
    EXPECT_EQ(help.current(), CreditHelp::MortgageFixedPage2);
    EXPECT_EQ(form(run).text(MC::FixedRateMonths), "60");
    EXPECT_EQ(form(run).text(MC::ValueDate), "01/1994");
    EXPECT_EQ(form(run).checkedRadio(MC::Instalment12, MC::Instalment1), MC::Instalment12);
    run.press(PageButton::Back);
    EXPECT_EQ(help.current(), CreditHelp::MortgagePage1);
    run.press(PageButton::Next);
    run.press(PageButton::Ok);
    EXPECT_EQ(help.current(), kCallerHelp);
    const MortgageCredit* m = list.creditAt<MortgageCredit>(4);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->financedAmount, 100000);
    EXPECT_EQ(m->loanAmount, 100000);
    EXPECT_TRUE(modified);
}

TEST_F(CreditPages, CancellingPage2AfterTheLenderDatabaseLeavesTheSlotAsItWas) {
    auto held = std::make_unique<MortgageCredit>();
    held->payoutAmount = 50000;
    held->financedAmount = 50000;
    held->nominalRate = 750;
    list.put(1, std::move(held));
    lenders.write = [](void* credit) { static_cast<MortgageCredit*>(credit)->nominalRate = 615; };
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    run.command(CreditButton::LenderDatabase);
    EXPECT_EQ(lenders.kindSeen, 1);
    EXPECT_EQ(lenders.pathSeen, "/daten/");
    EXPECT_EQ(form(run).text(MC::NominalRate), "6,15");
    EXPECT_EQ(d->workingCopy().nominalRate, 615);
    run.press(PageButton::Next);
    run.press(PageButton::Cancel);
    EXPECT_EQ(list.creditAt<MortgageCredit>(1)->nominalRate, 750);
    EXPECT_FALSE(modified);
}

TEST_F(CreditPages, LenderDatabaseCancelledOrMissingChangesNothing) {
    lenders.answer = 2;
    lenders.write = [](void* credit) { static_cast<LifeInsuranceCredit*>(credit)->nominalRate = 1; };
    auto d = openCredit<LifeInsuranceCredit>();
    WizardRun& run = d->run();
    run.command(CreditButton::LenderDatabase);
    EXPECT_EQ(lenders.kindSeen, 3);
    EXPECT_EQ(form(run).text(LC::NominalRate), "6,60");
    lenders.loadable = false;
    lenders.loaded = false;
    run.command(CreditButton::LenderDatabase);
    run.command(CreditButton::LenderDatabase);
    EXPECT_EQ(lenders.shows, 1);
    EXPECT_EQ(lenders.loadAttempts, 3);
    EXPECT_TRUE(port.events().empty());
}

// Typed on page 1 but not computed: the payout amount survives a cancelled library and one
// whose lender's values replace other fields; a field the lender sets shows the lender's.
TEST_F(CreditPages, TypedValuesSurviveTheLenderDatabase) {
    auto held = std::make_unique<MortgageCredit>();
    held->payoutAmount = held->loanAmount = held->financedAmount = 10850;
    list.put(1, std::move(held));
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutAmount, "50000");
    type(run, MC::InsurancePremium, "30");
    lenders.answer = 2;
    run.command(CreditButton::LenderDatabase);
    EXPECT_EQ(form(run).text(MC::PayoutAmount), "50000");
    lenders.answer = kLenderValuesTaken;
    lenders.write = [](void* credit) {
        auto* m = static_cast<MortgageCredit*>(credit);
        m->nominalRate = 760;
        m->payoutRate = 9800;
    };
    run.command(CreditButton::LenderDatabase);
    EXPECT_EQ(form(run).text(MC::NominalRate), "7,60");
    EXPECT_EQ(form(run).text(MC::PayoutRate), "98,00");
    EXPECT_EQ(form(run).text(MC::PayoutAmount), "50.000");
    EXPECT_EQ(form(run).text(MC::InsurancePremium), "30");
    // Computed with the typed payout: loan = 50.000 / 98 %.
    EXPECT_EQ(d->workingCopy().payoutAmount, 50000);
    EXPECT_EQ(d->workingCopy().loanAmount, 51020);
    EXPECT_EQ(d->workingCopy().insurancePremium, 30);
}

// A variable-rate mortgage: every month that followed the first rate takes the lender's,
// a month with a rate of its own keeps it.
TEST_F(CreditPages, ALendersRateSetsTheMonthsThatFollowedTheFirstRate) {
    auto held = std::make_unique<MortgageCredit>();
    held->payoutAmount = held->loanAmount = held->financedAmount = 100000;
    held->variableRate = 1;
    held->monthlyRates[60] = 900;
    list.put(1, std::move(held));
    lenders.write = [](void* credit) { static_cast<MortgageCredit*>(credit)->nominalRate = 760; };
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    run.command(CreditButton::LenderDatabase);
    const MonthList& rates = d->workingCopy().monthlyRates;
    for (const std::size_t m : {0u, 1u, 59u, 61u, 479u})
        EXPECT_EQ(rates[m], 760) << "month " << m + 1;
    EXPECT_EQ(rates[60], 900);
    run.press(PageButton::Next);
    ASSERT_EQ(run.current().dialog(), 302);
    EXPECT_EQ(form(run).lines(MC::RateList).at(1), "2                       7,60");
}

TEST(LenderBinding, AnOpenDatabaseIsOnlyBroughtToTheFront) {
    FakeLenders lenders;
    bool open = true;
    MortgageCredit m;
    EXPECT_FALSE(fetchLenderConditions(&lenders, open, CreditKind::Mortgage, &m, "/x/"));
    EXPECT_EQ(lenders.bringsToFront, 1);
    EXPECT_EQ(lenders.shows, 0);
    open = false;
    EXPECT_FALSE(fetchLenderConditions(nullptr, open, CreditKind::Mortgage, &m, "/x/"));
}

TEST_F(CreditPages, TrueRateDialogFromPage1RefreshesItsFields) {
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutRate, "100,00");
    nested.push_back([&d](WizardRun& rate) {
        EXPECT_EQ(rate.current().dialog(), 306);
        // A new credit's true rate as it stands, not the record's default 10,00 %.
        const MortgageCredit& c = d->workingCopy();
        const RateResult pangv = EffectiveRateOf(10000, c.nominalRate, mortgageRateTerms(c));
        ASSERT_TRUE(pangv.ok());
        EXPECT_NE(rate.current().form().text(311), "10,00");
        EXPECT_EQ(rate.current().form().text(311), formatNumber(pangv.hundredths, 2));
        type(rate, 303, "1.000");
        type(rate, 308, "500");
        rate.press(PageButton::Ok);
    });
    run.command(CreditButton::TrueRate);
    EXPECT_TRUE(nested.empty());
    EXPECT_EQ(form(run).text(MC::OtherCosts), "1.500");
    EXPECT_EQ(d->workingCopy().otherCosts, 1500);
}

TEST_F(CreditPages, Page2ComputeRenewsTheTrueRateWithTheEffectiveRate) {
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutRate, "100,00");
    type(run, MC::OtherCosts, "3.000");
    run.press(PageButton::Next);
    const std::string opened = form(run).text(MC::TrueEffectiveRate);
    // Twice the fixed term spreads the costs over more years: a lower true rate.
    type(run, MC::FixedRateMonths, "120");
    run.press(PageButton::Calc);
    EXPECT_TRUE(port.events().empty());
    const RateResult expected = mortgageTrueEffectiveRate(d->workingCopy());
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(d->workingCopy().trueEffectiveRate, expected.hundredths);
    EXPECT_EQ(form(run).text(MC::TrueEffectiveRate), formatNumber(expected.hundredths, 2));
    EXPECT_NE(form(run).text(MC::TrueEffectiveRate), opened);
}

TEST_F(CreditPages, ChangeValueDialogFromPage2RefreshesPage1) {
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutRate, "100,00");
    run.press(PageButton::Next);
    nested.push_back([](WizardRun& rate) {
        EXPECT_EQ(rate.current().dialog(), 305);
        type(rate, EffectiveRateControl::PayoutRate, "95,00");
        rate.press(PageButton::Ok);
    });
    run.command(CreditButton::ChangeValue);
    ASSERT_TRUE(nested.empty());
    // At 95 % payout a lower nominal rate gives the same effective rate.
    EXPECT_LT(d->workingCopy().nominalRate, 800);
    EXPECT_EQ(d->workingCopy().payoutRate, 9500);
    EXPECT_EQ(run.page(0).form().text(MC::NominalRate),
              formatNumber(d->workingCopy().nominalRate, 2));
}

TEST_F(CreditPages, VariableRateMortgageEditsItsMonthLists) {
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutRate, "100,00");
    form(run).setChecked(MC::VariableRate, true);
    run.press(PageButton::Next);
    ASSERT_EQ(run.current().dialog(), 302);
    EXPECT_EQ(help.current(), CreditHelp::MortgageVariablePage2);
    const Form& f = form(run);
    ASSERT_EQ(f.lines(MC::RateList).size(), 480u);
    EXPECT_EQ(f.lines(MC::RateList)[0], "1                       8,00");
    EXPECT_EQ(f.lines(MC::RepaymentList)[479], "480            0");
    // 100.000 DM at 8 % and 1 %: 750 DM a month.
    EXPECT_EQ(f.text(MC::FixedMonthlyRate), "750");
    form(run).setSelected(MC::RateList, 24);
    nested.push_back([](WizardRun& month) {
        EXPECT_EQ(month.current().title(), "Neuer Zinssatz");
        EXPECT_EQ(form(month).text(301), "8,00");
        EXPECT_TRUE(form(month).checked(302));
        type(month, 301, "9,5");
        month.press(PageButton::Ok);
    });
    run.command(MC::RateList);
    EXPECT_EQ(f.selected(MC::RateList), 24);
    EXPECT_EQ(f.lines(MC::RateList)[23], "24                     8,00");
    EXPECT_EQ(f.lines(MC::RateList)[24], "25                     9,50");
    EXPECT_EQ(d->workingCopy().monthlyRates[479], 950);
    form(run).setSelected(MC::RepaymentList, 11);
    nested.push_back([](WizardRun& month) {
        EXPECT_EQ(month.current().title(), "Sondertilgung");
        EXPECT_FALSE(form(month).checked(302));
        type(month, 301, "10.000");
        month.press(PageButton::Ok);
    });
    run.command(MC::RepaymentList);
    EXPECT_EQ(f.lines(MC::RepaymentList)[11], "12              10.000");
    EXPECT_EQ(d->workingCopy().specialRepayments[12], 0);
    run.press(PageButton::Ok);
    EXPECT_EQ(list.creditAt<MortgageCredit>(1)->monthlyRates[100], 950);
    EXPECT_EQ(list.creditAt<MortgageCredit>(1)->fixedMonthlyRate, 750);
}

struct BalanceCase {
    const char* name;
    bool interim;
    const char* months;
    const char* message; // empty: passes
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildingSavingsBalance : public CreditPages,
                               public testing::WithParamInterface<BalanceCase> {};

TEST_P(BuildingSavingsBalance, MinimumSavingsOrInterimFinancing) {
    const BalanceCase& c = GetParam();
    auto d = openCredit<BuildingSavingsCredit>();
    WizardRun& run = d->run();
    EXPECT_EQ(help.current(), CreditHelp::BuildingSavingsPage1);
    type(run, BC::ContractSum, "100.000");
    type(run, BC::SavedBalance, "30.000");
    type(run, BC::MinimumSavings, "40,00");
    type(run, BC::PayoutRate, "98,00");
    form(run).setChecked(BC::InterimFinancing, c.interim);
    type(run, BC::InterimMonths, c.months);
    run.press(PageButton::Calc);
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(port.events().empty());
        EXPECT_EQ(form(run).text(BC::Disagio), "2.000");
        EXPECT_EQ(d->workingCopy().financedAmount, 98000);
    } else {
        ASSERT_FALSE(port.messageTexts().empty());
        EXPECT_EQ(port.messageTexts().back(), c.message);
        EXPECT_EQ(port.events().front().kind, ScriptedDialogue::Kind::Beep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingSavingsBalance,
    testing::Values(
        BalanceCase{"WithoutInterim", false, "",
                    "Bausparguthaben zu gering !\n\n\rEntweder zwischenfinanzieren oder "
                    "korrigierte Werte eingeben"},
        BalanceCase{"InterimWithMonths", true, "24", ""},
        BalanceCase{"InterimWithoutMonths", true, "",
                    "Anzahl der Monate für die Zwischenfinanzierung angeben !"},
        BalanceCase{"InterimWithZeroMonths", true, "0",
                    "Anzahl der Monate für die Zwischenfinanzierung angeben !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditPages, BuildingSavingsNeedsPayoutRateOrDisagio) {
    auto d = openCredit<BuildingSavingsCredit>();
    WizardRun& run = d->run();
    type(run, BC::ContractSum, "100.000");
    type(run, BC::SavedBalance, "50.000");
    type(run, BC::PayoutRate, "");
    type(run, BC::Disagio, "");
    run.press(PageButton::Calc);
    EXPECT_EQ(port.messageTexts(),
              std::vector<std::string>{"Entweder Auszahlungssatz oder Disagio angeben !"});
    port.clear();
    type(run, BC::Disagio, "1.000");
    run.press(PageButton::Calc);
    EXPECT_EQ(form(run).text(BC::PayoutRate), "98,00");
    EXPECT_EQ(d->workingCopy().financedAmount, 49000);
    port.clear();
    type(run, BC::ContractSum, "x");
    run.press(PageButton::Calc);
    EXPECT_EQ(port.messageTexts().back(), "Eingabewerte überprüfen !");
}

TEST_F(CreditPages, BuildingSavingsInterimRatesFillUpToTheInterimMonths) {
    auto d = openCredit<BuildingSavingsCredit>(2);
    WizardRun& run = d->run();
    type(run, BC::ContractSum, "100.000");
    type(run, BC::SavedBalance, "30.000");
    form(run).setChecked(BC::InterimFinancing, true);
    type(run, BC::InterimMonths, "24");
    run.press(PageButton::Next);
    ASSERT_EQ(run.current().dialog(), 311);
    EXPECT_EQ(help.current(), CreditHelp::BuildingSavingsPage2);
    const Form& f = form(run);
    EXPECT_TRUE(f.visible(BC::InterimRateList));
    EXPECT_TRUE(f.enabled(BC::InterimHeading));
    ASSERT_EQ(f.lines(BC::InterimRateList).size(), 24u);
    EXPECT_EQ(f.lines(BC::RepaymentList)[99], "100           0");
    form(run).setSelected(BC::InterimRateList, 5);
    nested.push_back([](WizardRun& month) {
        EXPECT_EQ(static_cast<MonthValuePage&>(month.current()).maxChars(), 39u);
        type(month, 301, "6,25");
        month.press(PageButton::Ok);
    });
    run.command(BC::InterimRateList);
    EXPECT_EQ(d->workingCopy().interimRates[4], 700);
    EXPECT_EQ(d->workingCopy().interimRates[23], 625);
    EXPECT_EQ(d->workingCopy().interimRates[24], 700);
    run.press(PageButton::Ok);
    const BuildingSavingsCredit* b = list.creditAt<BuildingSavingsCredit>(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->financedAmount, 100000);
    EXPECT_EQ(b->interimMonths, 24);
}

TEST_F(CreditPages, BuildingSavingsWithoutInterimHidesTheInterimList) {
    auto d = openCredit<BuildingSavingsCredit>();
    WizardRun& run = d->run();
    type(run, BC::ContractSum, "100.000");
    type(run, BC::SavedBalance, "50.000");
    type(run, BC::InterimMonths, "12");
    run.press(PageButton::Next);
    EXPECT_FALSE(form(run).visible(BC::InterimRateList));
    EXPECT_FALSE(form(run).enabled(BC::InterimRateCaption));
    EXPECT_EQ(d->workingCopy().interimMonths, 0);
}

TEST_F(CreditPages, LifeInsuranceShowsItsEffectiveRateAndSetsTheFinancedAmount) {
    auto d = openCredit<LifeInsuranceCredit>();
    WizardRun& run = d->run();
    EXPECT_EQ(form(run).text(LC::PayoutAmount), "100.000");
    type(run, LC::PayoutRate, "100,00");
    run.press(PageButton::Next);
    EXPECT_EQ(help.current(), CreditHelp::LifeInsurancePage2);
    const std::string shown = form(run).text(LC::EffectiveRate);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(form(run).checkedRadio(LC::Instalment12, LC::Instalment1), LC::Instalment12);
    form(run).checkRadio(LC::Instalment1, LC::Instalment12, LC::Instalment1);
    type(run, LC::InsuranceContribution, "1.200");
    run.press(PageButton::Calc);
    const RateResult yearly = EffectiveRateOf(10000, 660, RateTerms{0, 120, 12, 12, 12});
    EXPECT_EQ(form(run).text(LC::EffectiveRate), formatNumber(yearly.hundredths, 2));
    run.press(PageButton::Ok);
    const LifeInsuranceCredit* l = list.creditAt<LifeInsuranceCredit>(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->financedAmount, 100000);
    EXPECT_EQ(l->instalmentPeriod, 12);
}

TEST_F(CreditPages, InvalidDateFailsPage2) {
    auto d = openCredit<MortgageCredit>();
    WizardRun& run = d->run();
    type(run, MC::PayoutRate, "100,00");
    run.press(PageButton::Next);
    type(run, MC::ValueDate, "13/1994");
    run.press(PageButton::Ok);
    EXPECT_EQ(run.outcome(), WizardOutcome::Running);
    EXPECT_EQ(port.messageTexts().back(), "Eingabewert überprüfen !");
    EXPECT_EQ(list.kind(1), CreditKind::Empty);
}

// ---- month lists ----------------------------------------------------------------------

struct LineCase {
    MonthListStyle style;
    int month;
    std::int32_t value;
    const char* line;
};

class MonthLines : public testing::TestWithParam<LineCase> {};

TEST_P(MonthLines, MonthBlanksAndValue) {
    const LineCase& c = GetParam();
    EXPECT_EQ(monthListLine(c.style, c.month, c.value), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MonthLines,
    testing::Values(
        LineCase{MonthListStyle::Rates, 1, 800, "1                       8,00"},
        LineCase{MonthListStyle::Rates, 10, 1025, "10                     10,25"},
        LineCase{MonthListStyle::Rates, 480, 700, "480                   7,00"},
        LineCase{MonthListStyle::MortgageRepayments, 9, 5000, "9                5.000"},
        LineCase{MonthListStyle::MortgageRepayments, 99, 0, "99              0"},
        LineCase{MonthListStyle::MortgageRepayments, 100, 1234567, "100            1.234.567"},
        LineCase{MonthListStyle::BuildingSavingsRepayments, 1, 0, "1                0"},
        LineCase{MonthListStyle::BuildingSavingsRepayments, 42, 2000, "42             2.000"},
        LineCase{MonthListStyle::BuildingSavingsRepayments, 480, 1, "480           1"}));

TEST(MonthValueDialog, TheEditTakesNineCharactersInTheMortgageLists) {
    ScriptedDialogue port;
    HelpContext help{4004};
    MonthList list = filledMonthList(0);
    bool ran = false;
    EXPECT_TRUE(editMonthValue(list, 0, kCreditMonths, false, false, port, help,
                               [&](WizardRun& run) {
                                   ran = true;
                                   EXPECT_EQ(run.current().form().text(
                                                 MonthValueControl::Prompt),
                                             "Bitte Betrag angeben:");
                                   run.current().form().setText(MonthValueControl::Value,
                                                                "12345678901");
                                   run.press(PageButton::Ok);
                               }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(list[0], 123456789);
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(help.current(), 4004);
}

TEST(MonthValueDialog, CancelKeepsTheList) {
    ScriptedDialogue port;
    HelpContext help;
    MonthList list = filledMonthList(700);
    EXPECT_FALSE(editMonthValue(list, 3, 10, true, true, port, help, [](WizardRun& run) {
        run.current().form().setText(MonthValueControl::Value, "1");
        run.press(PageButton::Cancel);
    }));
    EXPECT_EQ(list, filledMonthList(700));
}

} // namespace

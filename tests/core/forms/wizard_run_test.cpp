#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/forms/wizard_run.h"

using namespace domora;

namespace {

// A record of our own: the wizards of the product edit theirs the same way.
struct TestRecord {
    std::int32_t amount[3] = {-1, -1, -1};
};

constexpr int kStarterContext = 1028;
constexpr int kAmount = 501;
constexpr int kTotal = 502;

struct Journal {
    std::vector<int> accepted;  // page numbers, in the order they accepted
    int failOnAcceptOfPage = 0; // a page whose next accept fails although its field is fine
};

// Page n of three: one required amount; the last page has OK instead of ">>".
class TestPage : public WizardPage<TestRecord> {
public:
    static constexpr int kCount = 3;

    TestPage(WizardEnv& env, TestRecord& record, Journal& journal, int number)
        : WizardPage(env, record, number, kCount, 2000 + number), journal_(journal) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override {
        const bool last = pageNumber() == kCount;
        return {.ok = last, .back = pageNumber() > 1, .next = !last, .calc = pageNumber() > 1};
    }
    bool accept() override {
        journal_.accepted.push_back(pageNumber());
        if (journal_.failOnAcceptOfPage == pageNumber()) {
            journal_.failOnAcceptOfPage = 0;
            fields().focusField(kAmount);
            return false;
        }
        std::int32_t& amount = record().amount[pageNumber() - 1];
        if (!fields().readRequiredNumber(kAmount, 0, amount, NumberLimit::BelowTenMillion))
            return false;
        setComputedStyle(true);
        fields().showNumber(kTotal, 0, amount * 2);
        setComputedStyle(false);
        return true;
    }
    std::unique_ptr<WizardPageBase> makeNext() override {
        return std::make_unique<TestPage>(env(), record(), journal_, pageNumber() + 1);
    }

protected:
    void showFields() override {
        fields().showNumber(kAmount, 0, record().amount[pageNumber() - 1]);
    }

private:
    static constexpr std::array<ControlSpec, 3> kControls{{
        {.number = 500, .kind = ControlKind::Caption, .label = "Betrag"},
        {.number = kAmount,
         .kind = ControlKind::Number,
         .label = "Betrag:",
         .unit = "DM",
         .row = 1,
         .widthChars = 10},
        {.number = kTotal,
         .kind = ControlKind::Total,
         .label = "Doppelt:",
         .unit = "DM",
         .row = 2,
         .widthChars = 10},
    }};
    Journal& journal_;
};

class WizardRunTest : public testing::Test {
protected:
    ScriptedDialogue port;
    HelpContext help{kStarterContext};
    WizardEnv env{port, help, "Haus Meier"};
    TestRecord record;
    Journal journal;
    int recorded = 0;
    int modified = 0;
    std::unique_ptr<WizardRun> run;

    void SetUp() override {
        run = std::make_unique<WizardRun>(
            std::make_unique<TestPage>(env, record, journal, 1),
            WizardHooks{[this] { ++recorded; }, [this] { ++modified; }});
    }
    void typeAndPress(const char* amount, PageButton button) {
        run->current().form().setText(kAmount, amount);
        run->press(button);
    }
    // Goes from page 1 to page 3 with valid amounts.
    void toLastPage() {
        typeAndPress("100", PageButton::Next);
        typeAndPress("200", PageButton::Next);
        ASSERT_EQ(run->depth(), 3u);
        journal.accepted.clear();
    }
};

TEST_F(WizardRunTest, TitlesAndHelpContextsFollowThePages) {
    EXPECT_EQ(run->current().title(), "Haus Meier - Seite 1 von 3");
    EXPECT_TRUE(run->current().firstPage());
    EXPECT_EQ(run->current().form().text(500), "Betrag");
    EXPECT_EQ(run->current().savedHelpContext(), kStarterContext);
    EXPECT_EQ(help.current(), 2001);
    typeAndPress("100", PageButton::Next);
    EXPECT_EQ(run->current().title(), "Haus Meier - Seite 2 von 3");
    EXPECT_FALSE(run->current().firstPage());
    EXPECT_FALSE(run->page(0).hidden()); // stays visible underneath
    EXPECT_EQ(help.current(), 2002);
    EXPECT_EQ(run->current().savedHelpContext(), 2001);
}

TEST_F(WizardRunTest, OkOnTheLastPageAcceptsEveryPageAndRecordsTheRecord) {
    toLastPage();
    typeAndPress("300", PageButton::Ok);
    EXPECT_EQ(run->outcome(), WizardOutcome::Ok);
    EXPECT_EQ(journal.accepted, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(recorded, 1);
    EXPECT_GE(modified, 1);
    EXPECT_TRUE(run->page(0).hidden());
    EXPECT_TRUE(run->page(1).hidden());
    EXPECT_EQ(help.current(), kStarterContext);
    EXPECT_EQ(record.amount[0], 100);
    EXPECT_EQ(record.amount[1], 200);
    EXPECT_EQ(record.amount[2], 300);
    EXPECT_EQ(run->page(2).form().text(kTotal), "600 ");
}

TEST_F(WizardRunTest, CancelOnAnyPageEndsTheWizardUnrecorded) {
    typeAndPress("100", PageButton::Next);
    journal.accepted.clear();
    run->press(PageButton::Cancel);
    EXPECT_EQ(run->outcome(), WizardOutcome::Cancelled);
    EXPECT_TRUE(journal.accepted.empty());
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(run->page(0).hidden());
    EXPECT_EQ(help.current(), kStarterContext);
    // Nothing reacts once the run has ended.
    EXPECT_EQ(run->press(PageButton::Ok), WizardOutcome::Cancelled);
}

TEST_F(WizardRunTest, BackAfterAFailedAcceptStays) {
    typeAndPress("100", PageButton::Next);
    typeAndPress("", PageButton::Back);
    EXPECT_EQ(run->depth(), 2u);
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kMissingInputText)});
    EXPECT_EQ(port.lastFocus(), kAmount);
    EXPECT_EQ(help.current(), 2002);
    typeAndPress("250", PageButton::Back);
    EXPECT_EQ(run->depth(), 1u);
    EXPECT_EQ(help.current(), 2001);
    EXPECT_EQ(record.amount[1], 250);
    EXPECT_EQ(run->current().form().text(kAmount), "100"); // the page underneath as it was
}

TEST_F(WizardRunTest, NextAfterAFailedAcceptStaysAndCalcNeverMoves) {
    typeAndPress("10.000.000", PageButton::Next);
    EXPECT_EQ(run->depth(), 1u);
    EXPECT_EQ(port.lastFocus(), kAmount);
    typeAndPress("1.000", PageButton::Next);
    typeAndPress("7", PageButton::Calc);
    EXPECT_EQ(run->depth(), 2u);
    EXPECT_EQ(run->current().form().text(kTotal), "14 ");
    EXPECT_EQ(record.amount[1], 7);
}

TEST_F(WizardRunTest, ButtonsAPageDoesNotOfferDoNothing) {
    journal.accepted.clear();
    for (PageButton b : {PageButton::Ok, PageButton::Back, PageButton::Calc}) {
        run->current().form().setText(kAmount, "5");
        EXPECT_EQ(run->press(b), WizardOutcome::Running);
    }
    EXPECT_TRUE(journal.accepted.empty());
    EXPECT_EQ(run->depth(), 1u);
    EXPECT_EQ(recorded, 0);
}

TEST_F(WizardRunTest, AFailureUnderneathDuringOkShowsThatPageAgain) {
    toLastPage();
    journal.failOnAcceptOfPage = 1;
    typeAndPress("300", PageButton::Ok);
    EXPECT_EQ(run->outcome(), WizardOutcome::Running);
    EXPECT_EQ(journal.accepted, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(run->depth(), 1u);
    EXPECT_FALSE(run->current().hidden());
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(help.current(), 2001);
    EXPECT_EQ(port.lastFocus(), kAmount);
}

TEST_F(WizardRunTest, DroppingAnOpenRunGivesTheHelpContextBack) {
    typeAndPress("100", PageButton::Next);
    run.reset();
    EXPECT_EQ(help.current(), kStarterContext);
    EXPECT_EQ(recorded, 0);
}

TEST_F(WizardRunTest, TheTitleFollowsAChangedPageCount) {
    run->current().setPageCount(5);
    run->current().setTitle();
    EXPECT_EQ(run->current().title(), "Haus Meier - Seite 1 von 5");
}

} // namespace

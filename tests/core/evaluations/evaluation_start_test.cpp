// Opening an evaluation: without one of the three picks it only beeps; with them it computes
// the picked financing's schedules and the tax basis, and shows the basis' warnings.

#include <memory>

#include <gtest/gtest.h>

#include "core/evaluations/evaluation_start.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

// The sample of the tax tests as a plan with one entry per area, all picked.
std::unique_ptr<Workspace> pickedPlan(const TaxPlan& sample) {
    auto ws = std::make_unique<Workspace>();
    std::array<EntryList, kAreaCount> lists;
    lists[0].add(makeEntry("Familie", std::make_unique<PersonRecord>(sample.person)));
    lists[1].add(makeEntry("Haus", std::make_unique<PropertyRecord>(sample.property)));
    auto credits = std::make_unique<CreditList>();
    credits->put(1, std::make_unique<MortgageCredit>(interestOnly(200000, 800, monthOf(1, 1994))));
    lists[2].add(makeEntry("Bank", std::move(credits)));
    ws->plan.replaceLists(std::move(lists));
    return ws;
}

class WithoutAPick : public ::testing::TestWithParam<DataArea> {};

TEST_P(WithoutAPick, BeepsAndComputesNothing) {
    TaxPlan sample;
    auto ws = pickedPlan(sample);
    ws->plan.selection(GetParam()).pick(nullptr);
    ScriptedDialogue dialogue;
    EXPECT_FALSE(prepareEvaluation(*ws, dialogue));
    EXPECT_EQ(dialogue.beepCount(), 1);
    EXPECT_TRUE(dialogue.messageTexts().empty());
    EXPECT_EQ(ws->schedules.count(), 0);
    EXPECT_EQ(ws->schedules.FinancingMonths(), 0);
}

INSTANTIATE_TEST_SUITE_P(Areas, WithoutAPick,
                         ::testing::Values(DataArea::Person, DataArea::Property,
                                           DataArea::Financing));

TEST(PrepareEvaluation, ComputesThePickedFinancingAndTheBasis) {
    TaxPlan sample;
    sample.property.rentedArea = 25;
    auto ws = pickedPlan(sample);
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    EXPECT_EQ(dialogue.events().size(), 0u);
    EXPECT_EQ(ws->schedules.count(), 1);
    EXPECT_EQ(ws->schedules.FinancingStart(), monthOf(1, 1994));
    EXPECT_EQ(ws->schedules.TotalLoanAmount().toDouble(), 200000.0);
    EXPECT_EQ(ws->taxBasis.rentShare.toDouble(), Real6(0.25).toDouble());
    ASSERT_TRUE(taxInputsOf(*ws));
}

TEST(PrepareEvaluation, ShowsTheWarningsOfTheBasisAndGoesOn) {
    TaxPlan sample;
    sample.property.goal = Goal::Buy;
    sample.property.purchaseDate = monthOf(6, 1994); // after the financing starts
    auto ws = pickedPlan(sample);
    ScriptedDialogue dialogue;
    ASSERT_TRUE(prepareEvaluation(*ws, dialogue));
    ASSERT_EQ(dialogue.messageTexts(),
              std::vector<std::string>{std::string(kStartBeforePurchaseWarning)});
    EXPECT_EQ(dialogue.events()[0].caption, kTaxWarningCaption);
    EXPECT_EQ(dialogue.events()[0].icon, Icon::Exclamation);
    EXPECT_EQ(ws->schedules.count(), 1);
}

TEST(PrepareEvaluation, ARecordOfTheWrongAreaCountsAsNoPick) {
    TaxPlan sample;
    auto ws = pickedPlan(sample);
    // The financing area pointing at the household's record.
    ws->plan.selection(DataArea::Financing).pick(ws->plan.list(DataArea::Person).at(0));
    ScriptedDialogue dialogue;
    EXPECT_FALSE(prepareEvaluation(*ws, dialogue));
    EXPECT_EQ(dialogue.beepCount(), 1);
}

} // namespace

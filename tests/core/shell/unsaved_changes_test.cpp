#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"
#include "core/shell/unsaved_changes.h"

using namespace domora;

struct UnsavedCase {
    const char* name;
    UnsavedChangesAction action;
    bool modified;
    bool neverSaved;
    Answer answer;
    SaveResult saveResult;
    bool goesOn;
    const char* ranStep; // "", "save", "saveAs"
};

void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class UnsavedChanges : public testing::TestWithParam<UnsavedCase> {};

TEST_P(UnsavedChanges, Decides) {
    const auto& c = GetParam();
    ScriptedDialogue ui;
    ui.queueAnswer(c.answer);
    std::string ran;
    SaveSteps steps{[&] {
                        ran = "save";
                        return c.saveResult;
                    },
                    [&] {
                        ran = "saveAs";
                        return c.saveResult;
                    }};
    EXPECT_EQ(settleUnsavedChanges(c.action, c.modified, c.neverSaved, ui, steps), c.goesOn);
    EXPECT_EQ(ran, c.ranStep);
    EXPECT_EQ(ui.messageTexts().size(), c.modified ? 1u : 0u);
}

using A = UnsavedChangesAction;
INSTANTIATE_TEST_SUITE_P(
    Table, UnsavedChanges,
    testing::Values(
        UnsavedCase{"Unmodified", A::Close, false, false, Answer::Yes, SaveResult::Saved, true, ""},
        UnsavedCase{"CloseYesSaves", A::Close, true, false, Answer::Yes, SaveResult::Saved, true,
                    "save"},
        UnsavedCase{"CloseYesFailedSaveStays", A::Close, true, false, Answer::Yes,
                    SaveResult::Failed, false, "save"},
        UnsavedCase{"CloseNo", A::Close, true, false, Answer::No, SaveResult::Saved, true, ""},
        UnsavedCase{"CloseCancel", A::Close, true, false, Answer::Cancel, SaveResult::Saved, false,
                    ""},
        UnsavedCase{"NeverSavedRunsSaveAs", A::Close, true, true, Answer::Yes, SaveResult::Saved,
                    true, "saveAs"},
        UnsavedCase{"SaveAsCancelledKeepsTheProgramOpen", A::Close, true, true, Answer::Yes,
                    SaveResult::Cancelled, false, "saveAs"},
        UnsavedCase{"SaveAsCancelledKeepsThePlanOnOpen", A::OpenPlan, true, true, Answer::Yes,
                    SaveResult::Cancelled, false, "saveAs"},
        UnsavedCase{"SaveAsCancelledKeepsThePlanOnNewPlan", A::NewPlan, true, true, Answer::Yes,
                    SaveResult::Cancelled, false, "saveAs"},
        UnsavedCase{"OpenCancel", A::OpenPlan, true, false, Answer::Cancel, SaveResult::Saved,
                    false, ""},
        UnsavedCase{"NewPlanNo", A::NewPlan, true, false, Answer::No, SaveResult::Saved, true, ""},
        UnsavedCase{"NewPlanCancelKeepsThePlan", A::NewPlan, true, false, Answer::Cancel,
                    SaveResult::Saved, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnsavedChanges, TextsAndButtons) {
    ScriptedDialogue ui;
    SaveSteps steps{[] { return SaveResult::Saved; }, [] { return SaveResult::Saved; }};
    ui.queueAnswer(Answer::No);
    settleUnsavedChanges(A::Close, true, false, ui, steps);
    ui.queueAnswer(Answer::No);
    settleUnsavedChanges(A::NewPlan, true, false, ui, steps);
    const auto& e = ui.events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].text,
              "Finanzplan wurde nicht gespeichert!\n\n\rSoll jetzt gespeichert werden ?");
    EXPECT_EQ(e[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(e[0].caption, "Velta - Domora");
    EXPECT_EQ(e[1].text, "Finanzplan wurde nicht gespeichert!\n\n\rZuerst Speichern ?");
    // A new plan can be cancelled too, so that Escape keeps the changes.
    EXPECT_EQ(e[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(e[1].icon, Icon::Exclamation);
}

#pragma once
// Drives a person or property wizard the way a user does: type into controls by number,
// tick boxes, press the page buttons. Messages go to a scripted dialogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/scripted_dialogue.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"
#include "core/plan/financing_plan.h"

namespace domora::testing_support {

constexpr int kViewHelpContext = 1028;

class WizardDriver : public ::testing::Test {
protected:
    ScriptedDialogue port;
    HelpContext help{kViewHelpContext};
    FinancingPlan plan;

    virtual WizardRun& run() = 0;

    WizardPageBase& page() { return run().current(); }
    Form& form() { return page().form(); }
    int dialog() { return page().dialog(); }
    void type(int control, std::string text) { form().setText(control, std::move(text)); }
    void tick(int control, bool on) { form().setChecked(control, on); }
    void choose(int radio, int first, int last) { form().checkRadio(radio, first, last); }
    WizardOutcome press(PageButton button) { return run().press(button); }
    // Presses ">>" and expects the next page to be `dialog`.
    void next(int expectedDialog) {
        const std::size_t depth = run().depth();
        press(PageButton::Next);
        ASSERT_EQ(run().depth(), depth + 1)
            << "still on " << dialog() << ": " << ::testing::PrintToString(port.messageTexts());
        ASSERT_EQ(dialog(), expectedDialog);
    }
    // The message texts since the last call.
    std::vector<std::string> takeMessages() {
        std::vector<std::string> texts = port.messageTexts();
        port.clear();
        return texts;
    }
};

} // namespace domora::testing_support

#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"

using namespace domora;

TEST(ScriptedDialogue, RecordsAndAnswersFromQueue) {
    ScriptedDialogue d;
    d.queueAnswer(Answer::No);
    d.beep();
    EXPECT_EQ(d.message("Frage?", "Titel", Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(d.message("Noch?", "Titel", Buttons::YesNo, Icon::Question), Answer::Yes);
    d.focus(712);
    EXPECT_EQ(d.beepCount(), 1);
    EXPECT_EQ(d.messageTexts(), (std::vector<std::string>{"Frage?", "Noch?"}));
    EXPECT_EQ(d.lastFocus(), 712);
}

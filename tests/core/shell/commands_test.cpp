#include <gtest/gtest.h>

#include "core/shell/commands.h"
#include "core/shell/help_topics.h"

using namespace domora;

struct OutcomeCase {
    const char* name;
    Command command;
    bool helpMode;
    bool runs;
    int context;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class CommandOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(CommandOutcomes, RunOrShowHelp) {
    const auto& c = GetParam();
    const CommandOutcome o = outcomeOf(c.command, c.helpMode);
    EXPECT_EQ(o.run, c.runs);
    if (!c.runs) {
        EXPECT_EQ(o.helpContext, c.context);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandOutcomes,
    testing::Values(OutcomeCase{"OpenRuns", Command::OpenPlan, false, true, 0},
                    OutcomeCase{"OpenInHelpMode", Command::OpenPlan, true, false, 1011},
                    OutcomeCase{"SerialPortInHelpModeShowsIndex", Command::SerialPort, true, false,
                                0},
                    OutcomeCase{"TopicAlwaysShown", Command::HelpPerson, false, false, 1025},
                    OutcomeCase{"TopicInHelpMode", Command::HelpValuation, true, false, 1052},
                    OutcomeCase{"IndexMenu", Command::HelpIndexMenu, false, false, 1023},
                    OutcomeCase{"F1AlwaysIndex", Command::HelpIndex, true, false, 0},
                    OutcomeCase{"LeaveHelpModeRuns", Command::LeaveHelpMode, true, true, 0},
                    OutcomeCase{"ExitInHelpMode", Command::Exit, true, false, 1018}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTable, EvaluationsNeedAllThree) {
    for (Command c :
         {Command::CreditCourse, Command::Liquidity, Command::TaxAdvantages, Command::Print})
        EXPECT_TRUE(findCommand(c)->needsAllThree);
    EXPECT_FALSE(findCommand(Command::CompareFinancings)->needsAllThree); // it checks itself
}

TEST(HelpTopics, ParsesNumberedTopics) {
    const HelpTopics t = parseHelpTopics(
        "# comment\n@0 Index\n<p>a</p>\n@1011 Öffnen\r\n<p>b</p>\n<p>c</p>\n@x bad\nlost\n");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(0).title, "Index");
    EXPECT_EQ(t.at(1011).title, "Öffnen");
    EXPECT_EQ(t.at(1011).body, "<p>b</p>\n<p>c</p>\n");
}

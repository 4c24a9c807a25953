// The command word, help and version of domora-cli: help and version on standard output with
// status 0, everything wrong on standard error with status 2, all of it in English.

#include <gtest/gtest.h>

#include <string>

#include "cli/dispatch.h"
#include "cli_run.h"

namespace domora::cli {
namespace {

testing::CliRun cli(const Args& args) {
    return testing::runCli(runDomoraCli, args);
}

struct DispatchCase {
    const char* name;
    Args args;
    int status;
    bool onOut; // the text is on standard output (else on standard error, and out is empty)
    const char* text;
};

// One case is one call of the whole program, from the command word to the exit status.
class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

// The expected text may stand anywhere in its stream, but the other stream must be completely
// empty. Help mixed with an error message would therefore fail, even with the right status.
TEST_P(Dispatch, AnswersOnTheRightStreamWithTheRightStatus) {
    const DispatchCase& c = GetParam();
    const testing::CliRun r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string& text = c.onOut ? r.out : r.err;
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    if (c.onOut)
        EXPECT_EQ(r.err, "");
    else
        EXPECT_EQ(r.out, "");
}

// The version is given only as far as "0.", so later 0.x numbers still pass. The btx case puts
// --help after three command words and expects the usage line of that very subcommand.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dispatch,
    ::testing::Values(
        DispatchCase{"Help", {"--help"}, 0, true, "  conditions   the lenders' conditions"},
        DispatchCase{"ShortHelp", {"-h"}, 0, true, "Exit status: 0 success, 1 the work failed"},
        DispatchCase{"Version", {"--version"}, 0, true, "domora-cli 0."},
        DispatchCase{"CommandHelp", {"plan", "--help"}, 0, true,
                     "usage:\n  domora-cli plan dump FILE.dmr\n"
                     "  domora-cli plan create FILE.json OUT.dmr\n"},
        DispatchCase{"HelpAfterTheCommandWords", {"btx", "config", "write", "--help"}, 0, true,
                     "  domora-cli btx config write REZ.CFG < JSON\n"},
        DispatchCase{"Nothing", {}, 2, false, "usage: domora-cli COMMAND [ARGUMENTS]"},
        DispatchCase{"UnknownCommand", {"tilgung"}, 2, false,
                     "domora-cli: unknown command \"tilgung\"\nusage: domora-cli COMMAND"},
        DispatchCase{"BadArgumentsOfACommand", {"tariff"}, 2, false, "usage"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the general help and each command's own help against one list of names. The list is kept
// by hand: a new command is covered only once its name is added here.
TEST(Dispatch, EveryCommandHasItsHelp) {
    const testing::CliRun all = cli({"--help"});
    for (const char* name : {"btx", "cept", "effrate", "nominal-for", "payout-for", "schedule",
                             "plan", "tariff", "tax", "liquidity", "compare", "budget", "solve", "followup", "report",
                             "valuation", "conditions"}) {
        // Names the command in a failure message, which would otherwise not tell which turn of the
        // loop failed.
        SCOPED_TRACE(name);
        // The line break and two spaces before the name and the space after it make it match as
        // the first word of a help line, not as part of a description or of a longer name.
        EXPECT_NE(all.out.find(std::string("\n  ") + name + " "), std::string::npos);
        const testing::CliRun one = cli({name, "--help"});
        EXPECT_EQ(one.status, 0);
        EXPECT_NE(one.out.find(std::string("  domora-cli ") + name + " "), std::string::npos)
            << one.out;
    }
}

} // namespace
} // namespace domora::cli

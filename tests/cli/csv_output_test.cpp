// --csv on the evaluation commands: the spreadsheet form of the windows' tables.

#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "cli/compare_command.h"
#include "cli/followup_command.h"
#include "cli/liquidity_command.h"
#include "cli/plan_command.h"
#include "cli/tax_command.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::runCli;

namespace {

// Splits at CR LF only, so a bare LF stays inside its line and spoils the comparison or the count.
// The CR LF at the end adds no empty line: "a\r\nb\r\n" gives a and b.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at)); // not ended by CR LF: shows as a wrong line
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct CsvCase {
    const char* name;
    int (*command)(const cli::Args&, cli::Io&);
    std::vector<std::string> options;
    std::size_t lines; // header included
    const char* header;
    const char* secondLine;
};

class CsvOutput : public ::testing::TestWithParam<CsvCase> {};

// Each case creates the sample plan afresh, then runs its command with the plan's path first and
// the options after it.
TEST_P(CsvOutput, IsTheSpreadsheetTable) {
    domora::testing::TempDir dir;
    const std::string plan = (dir.path() / "1.dmr").string();
    ASSERT_EQ(runCli(cli::runPlan, {"create", DOMORA_SOURCE_DIR "/data/sample-plan.json", plan})
                  .status,
              0);
    cli::Args args{plan};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const auto run = runCli(GetParam().command, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The output must begin with the UTF-8 byte order mark. Searching backwards from position 0
    // tests the beginning only, and substr(3) then drops the three bytes.
    ASSERT_EQ(run.out.rfind("\xEF\xBB\xBF", 0), 0u);
    const std::vector<std::string> lines = linesOf(run.out.substr(3));
    // Being fatal, this check also guards lines[0] and lines[1] below against output that is too
    // short.
    ASSERT_EQ(lines.size(), GetParam().lines);
    // Only as many characters as the case gives are compared, so further columns may follow.
    EXPECT_EQ(lines[0].substr(0, std::string(GetParam().header).size()), GetParam().header);
    EXPECT_EQ(lines[1].substr(0, std::string(GetParam().secondLine).size()),
              GetParam().secondLine);
}

// The counts include the header: 482 lines are 481 months. The plan starts in 03/1994 and --from
// counts from 0, so 5 means 08/1994, and --count 2 gives 3 lines.
INSTANTIATE_TEST_SUITE_P(
    Commands, CsvOutput,
    ::testing::Values(
        CsvCase{"Liquidity", cli::runLiquidity, {"--csv"}, 482, "Monat;Bruttoeinkommen;", "03/1994;"},
        CsvCase{"LiquidityRange", cli::runLiquidity, {"--from", "5", "--csv", "--count", "2"}, 3,
                "Monat;", "08/1994;8000;"},
        CsvCase{"Tax", cli::runTax, {"--csv"}, 41, "Jahr;zu verst. Einkommen;", "1994;"},
        CsvCase{"Compare", cli::runCompare, {"--financing", "Zwei Hypotheken", "--csv"}, 9,
                ";Hypothek und;Zwei Hypothe", "Darlehenssumme DM;344.088;339.190"},
        CsvCase{"FollowUp", cli::runFollowUp, {"--csv"}, 15, "Kredit;Ende der Zinsbindung;",
                "1;02/2004;208585,68;1,00;6,00;1216,75;360;"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

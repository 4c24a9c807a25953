/*
 * Tests the `schedule` command at three depths. The argument parser is tried alone. Most tests
 * then go through `run`, which parses the arguments and prints the schedules of a plan built in
 * memory, so they need no file. The last two call `runSchedule` itself, once with a plan file
 * written to a temporary directory and once with a path that has none. Results are checked as exit
 * status, standard output and standard error, kept apart in string streams.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/schedule_command.h"
#include "core/base/scripted_dialogue.h"
#include "core/plan/plan_file.h"
#include "core/temp_dir.h"

using namespace domora;
using nlohmann::json;

namespace {

// Sets just the amount; rates and value date stay at the defaults of `MortgageCredit`, on which
// the expected amounts below depend.
std::unique_ptr<CreditList> financingOf(std::int32_t loanAmount) {
    auto credits = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->loanAmount = loanAmount;
    credits->put(1, std::move(m));
    return credits;
}

// Two financings: "Bank A" (100000 DM) and, last, "Bank B" (50000 DM).
std::array<EntryList, kAreaCount> samplePlan() {
    std::array<EntryList, kAreaCount> lists;
    lists[areaIndex(DataArea::Person)].add(
        makeEntry("Familie Müller", std::make_unique<PersonRecord>()));
    lists[areaIndex(DataArea::Property)].add(makeEntry("Haus", std::make_unique<PropertyRecord>()));
    lists[areaIndex(DataArea::Financing)].add(makeEntry("Bank A", financingOf(100000)));
    lists[areaIndex(DataArea::Financing)].add(makeEntry("Bank B", financingOf(50000)));
    return lists;
}

// The status starts at -1 so that a run that sets none does not look like a known result.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A refused argument list ends as `kExitUsage` without reaching `printSchedules`. Both steps write
// to the same `err`, so the caller sees the message of whichever failed. The plan comes from
// `lists`, so "plan.dmr" in the arguments need not exist.
CommandRun run(const std::array<EntryList, kAreaCount>& lists, const cli::Args& args) {
    std::istringstream in;
    std::ostringstream out, err;
    cli::Io io{in, out, err};
    CommandRun r;
    const auto request = cli::parseScheduleArgs(args, err);
    r.status = request ? cli::printSchedules(lists, *request, io) : cli::kExitUsage;
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct ArgsCase {
    const char* name;
    cli::Args args;
    bool valid;
};

class ScheduleArgs : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ScheduleArgs, AreReadOrRefused) {
    std::ostringstream err;
    const auto request = cli::parseScheduleArgs(GetParam().args, err);
    EXPECT_EQ(request.has_value(), GetParam().valid);
    // A message must appear exactly when the arguments are refused: silence on refusal fails the
    // test, and so does a warning on success.
    EXPECT_EQ(err.str().empty(), GetParam().valid) << err.str();
}

// Options may stand before or after the file name. `--credit` needs `--csv`, counts from 1 and
// must be a number to its last character, so "1x" is refused rather than read as 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScheduleArgs,
    ::testing::Values(ArgsCase{"FileOnly", {"plan.dmr"}, true},
                    ArgsCase{"AllPicks",
                             {"plan.dmr", "--person", "P", "--property", "O", "--financing", "F"},
                             true},
                    ArgsCase{"CsvOfACredit", {"--csv", "plan.dmr", "--credit", "2"}, true},
                    ArgsCase{"NoFile", {"--csv"}, false},
                    ArgsCase{"TwoFiles", {"a.dmr", "b.dmr"}, false},
                    ArgsCase{"PickWithoutName", {"plan.dmr", "--financing"}, false},
                    ArgsCase{"CreditWithoutCsv", {"plan.dmr", "--credit", "1"}, false},
                    ArgsCase{"CreditZero", {"plan.dmr", "--csv", "--credit", "0"}, false},
                    ArgsCase{"CreditNotANumber", {"plan.dmr", "--csv", "--credit", "1x"}, false},
                    ArgsCase{"UnknownOption", {"plan.dmr", "--json"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// 50000 can come from "Bank B" alone; 100000 would mean the first entry was taken and 150000 that
// both were added up.
TEST(ScheduleCommand, UsesTheLastFinancingWithoutAPick) {
    const CommandRun r = run(samplePlan(), {"plan.dmr"});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["totalLoanAmount"].get<double>(), 50000.0);
    EXPECT_EQ(j["credits"].size(), 1u);
}

// "Bank A" is not the default, so 100000 shows that the pick took effect. For person and property
// the test shows just that existing names are accepted.
TEST(ScheduleCommand, PicksEntriesByName) {
    const CommandRun r = run(samplePlan(), {"plan.dmr", "--financing", "Bank A", "--person",
                                            "Familie Müller", "--property", "Haus"});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    EXPECT_EQ(json::parse(r.out)["totalLoanAmount"].get<double>(), 100000.0);
}

struct UnknownPickCase {
    const char* name;
    cli::Args args;
    const char* message;
};

class ScheduleUnknownPick : public ::testing::TestWithParam<UnknownPickCase> {};

// The message is compared whole, line end included, and standard output must be empty, so an
// unknown name has to be found before anything is printed.
TEST_P(ScheduleUnknownPick, IsAnErrorWithItsName) {
    const CommandRun r = run(samplePlan(), GetParam().args);
    EXPECT_EQ(r.status, cli::kExitUsage);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ScheduleUnknownPick,
    ::testing::Values(UnknownPickCase{"Person",
                                    {"plan.dmr", "--person", "Meier"},
                                    "domora-cli schedule: the plan has no person \"Meier\"\n"},
                    UnknownPickCase{"Property",
                                    {"plan.dmr", "--property", "Villa"},
                                    "domora-cli schedule: the plan has no property \"Villa\"\n"},
                    UnknownPickCase{"Financing",
                                    {"plan.dmr", "--financing", "Bank C"},
                                    "domora-cli schedule: the plan has no financing \"Bank C\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plan here has no person or property either. A missing entry is an error when it is picked by
// name, but not when the default finds nothing.
TEST(ScheduleCommand, PlanWithoutFinancingGivesAnEmptySet) {
    const CommandRun r = run(std::array<EntryList, kAreaCount>{}, {"plan.dmr"});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["financingMonths"], 0);
    EXPECT_TRUE(j["credits"].empty());
}

TEST(ScheduleCommand, CsvOfTheSumOrOfACredit) {
    const CommandRun sum = run(samplePlan(), {"plan.dmr", "--csv"});
    ASSERT_EQ(sum.status, cli::kExitOk) << sum.err;
    EXPECT_EQ(sum.out.substr(0, sum.out.find('\n')),
              "month,payment,repayment,interest,cumulativePayment,residualDebt");
    // The line ends on both sides make this match one whole row. For 50000 DM at 8 % interest and
    // 1 % repayment a month costs 333.33 + 41.67 = 375.00. The debt column still shows the full
    // loan in the first month.
    EXPECT_NE(sum.out.find("\n01/1994,375.00,41.67,333.33,375.00,50000.00\n"), std::string::npos);

    const CommandRun credit = run(samplePlan(), {"plan.dmr", "--csv", "--credit", "1"});
    EXPECT_EQ(credit.status, cli::kExitOk);
    // With a single credit the sum equals that credit, so both outputs must agree byte for byte.
    EXPECT_EQ(credit.out, sum.out);

    const CommandRun missing = run(samplePlan(), {"plan.dmr", "--csv", "--credit", "2"});
    EXPECT_EQ(missing.status, cli::kExitUsage);
    EXPECT_EQ(missing.err,
              "domora-cli schedule: there is no credit schedule 2; the financing has 1\n");
}

TEST(ScheduleCommand, ReadsThePlanFile) {
    const domora::testing::TempDir dir;
    const auto path = dir / "plan.dmr";
    ScriptedDialogue ui;
    ASSERT_TRUE(writePlanFile(path, samplePlan(), PlanWrite::Create, ui));
    std::istringstream in;
    std::ostringstream out, err;
    cli::Io io{in, out, err};
    ASSERT_EQ(cli::runSchedule({path.string(), "--financing", "Bank A"}, io), cli::kExitOk)
        << err.str();
    EXPECT_TRUE(err.str().empty());
    const json j = json::parse(out.str());
    EXPECT_EQ(j["totalLoanAmount"].get<double>(), 100000.0);
    // At 8 % and 1 % a mortgage runs 331 months whatever its amount, so it is the loan total
    // above, not this value, that tells the two banks apart.
    EXPECT_EQ(j["credits"][0]["durationMonths"], 331);
}

TEST(ScheduleCommand, AFileThatCannotBeReadIsRefused) {
    const domora::testing::TempDir dir;
    std::istringstream in;
    std::ostringstream out, err;
    cli::Io io{in, out, err};
    const auto path = (dir / "missing.dmr").string();
    EXPECT_EQ(cli::runSchedule({path}, io), cli::kExitUsage);
    // The message repeats the path as it was given, so the expected text is built from the same
    // string.
    EXPECT_EQ(err.str(), "domora-cli schedule: \"" + path + "\" does not exist\n");
    EXPECT_TRUE(out.str().empty());
}

} // namespace

// The evaluation commands on plan files: tariff, tax, liquidity and compare.

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/compare_command.h"
#include "cli/liquidity_command.h"
#include "cli/tariff_command.h"
#include "cli/tax_command.h"
#include "core/base/scripted_dialogue.h"
#include "core/plan/plan_file.h"
#include "core/temp_dir.h"

using namespace domora;
using nlohmann::json;

namespace {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

using Command = std::function<int(const cli::Args&, cli::Io&)>;

CommandRun run(const Command& command, const cli::Args& args) {
    std::istringstream in;
    std::ostringstream out, err;
    cli::Io io{in, out, err};
    CommandRun r;
    r.status = command(args, io);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::unique_ptr<CreditList> mortgage(std::int32_t loan, std::int32_t repayment, MonthDate start) {
    auto credits = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->loanAmount = loan;
    m->payoutAmount = loan;
    m->initialRepaymentRate = repayment;
    m->repaymentAfterFixed = repayment;
    m->valueDate = start;
    credits->put(1, std::move(m));
    return credits;
}

// A single earner (12 × 5000 DM), a house bought in March 1994 with a study, and the
// financings "Bank A" (from January 1994, before the purchase) and "Bank B" (the last).
PlanLists samplePlan() {
    PlanLists lists;
    auto person = std::make_unique<PersonRecord>();
    person->buyer.salaryMonths = 1200;
    person->buyer.monthlySalary = 5000;
    person->totalExpenses = 24000;
    lists[0].add(makeEntry("Familie Müller", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->goal = Goal::Buy;
    property->purchaseDate = MonthDate::fromMonthYear(3, 1994);
    property->completionDate = MonthDate::fromMonthYear(3, 1994);
    property->moveInDate = MonthDate::fromMonthYear(3, 1994);
    property->priceOrSiteCosts = 400000;
    property->landCost = 100000;
    property->livingArea = 120;
    property->studyArea = 12;
    lists[1].add(makeEntry("Haus", std::move(property)));
    lists[2].add(makeEntry("Bank A", mortgage(300000, 100, MonthDate::fromMonthYear(1, 1994))));
    lists[2].add(makeEntry("Bank B", mortgage(250000, 200, MonthDate::fromMonthYear(3, 1994))));
    return lists;
}

class PlanFile : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedDialogue ui;
        ASSERT_TRUE(writePlanFile(path_, samplePlan(), PlanWrite::Create, ui));
    }
    std::string file() const { return path_.string(); }
    std::string emptyPlan() const {
        const auto path = dir_ / "empty.dmr";
        ScriptedDialogue ui;
        PlanLists lists = samplePlan();
        lists[1] = EntryList();
        EXPECT_TRUE(writePlanFile(path, lists, PlanWrite::Create, ui));
        return path.string();
    }

private:
    domora::testing::TempDir dir_;
    std::filesystem::path path_ = dir_ / "plan.dmr";
};

struct TariffCase {
    const char* name;
    cli::Args args;
    int status;
    const char* out;
};

class TariffCommand : public ::testing::TestWithParam<TariffCase> {};

TEST_P(TariffCommand, PrintsTheTaxInWholeDm) {
    const CommandRun r = run(cli::runTariff, GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err.empty(), r.status == cli::kExitOk);
}

INSTANTIATE_TEST_SUITE_P(
    Args, TariffCommand,
    ::testing::Values(TariffCase{"Basic", {"50000"}, 0, "11084\n"},
                      TariffCase{"Splitting", {"50000", "--splitting"}, 0, "8208\n"},
                      TariffCase{"SplittingFirst", {"--splitting", "200000"}, 0, "61486\n"},
                      TariffCase{"Negative", {"-3000"}, 0, "0\n"},
                      TariffCase{"NoIncome", {"--splitting"}, 2, ""},
                      TariffCase{"NotANumber", {"50.000"}, 2, ""},
                      TariffCase{"TwoIncomes", {"1", "2"}, 2, ""},
                      TariffCase{"UnknownOption", {"1", "--basic"}, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFile, TaxListsFortyYearsOfValues) {
    const CommandRun r = run(cli::runTax, {file(), "--financing", "Bank A"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["taxYearCount"], 40);
    EXPECT_EQ(j["warnings"], json::array({"Der Finanzierungsbeginn liegt vor dem Kaufdatum."}));
    ASSERT_EQ(j["years"].size(), 40u);
    std::int64_t total = 0;
    for (int a = 0; a < 40; ++a) {
        const json& year = j["years"][std::size_t(a)];
        EXPECT_EQ(year["index"], a);
        EXPECT_EQ(year["year"], 1994 + a);
        ASSERT_EQ(year["summary"].size(), 6u);
        ASSERT_EQ(year["detail"].size(), 6u);
        const int saving = year["summary"][5];
        EXPECT_EQ(saving, year["summary"][1].get<int>() - year["summary"][4].get<int>());
        total += saving;
    }
    EXPECT_EQ(j["totalTaxSaving"], total);
    // 6 % basic subsidy of (half the land and the building) × the own share of 0.9; no rent.
    EXPECT_EQ(j["years"][0]["detail"][2], 18900);
    EXPECT_EQ(j["years"][0]["detail"][0], 0);
}

TEST_F(PlanFile, TaxPicksTheLastEntriesByDefault) {
    const CommandRun r = run(cli::runTax, {file()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(json::parse(r.out)["warnings"].empty());
}

struct ErrorCase {
    const char* name;
    cli::Args args; // after the file
    const char* message;
};

class EvaluationErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(EvaluationErrors, AreRefusedWithStatus2) {
    ScriptedDialogue ui;
    const domora::testing::TempDir dir;
    const auto path = (dir / "plan.dmr").string();
    ASSERT_TRUE(writePlanFile(path, samplePlan(), PlanWrite::Create, ui));
    cli::Args args = GetParam().args;
    const std::string command = args.front();
    args.front() = path;
    const Command run_ = command == "tax"         ? Command(cli::runTax)
                         : command == "liquidity" ? Command(cli::runLiquidity)
                                                  : Command(cli::runCompare);
    const CommandRun r = run(run_, args);
    EXPECT_EQ(r.status, cli::kExitUsage);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationErrors,
    ::testing::Values(
        ErrorCase{"TaxUnknownPerson",
                  {"tax", "--person", "Meier"},
                  "domora-cli tax: the plan has no person \"Meier\"\n"},
        ErrorCase{"TaxPickWithoutName", {"tax", "--property"}, "--property needs a value"},
        ErrorCase{"TaxUnexpected", {"tax", "--png"}, "unexpected argument \"--png\""},
        ErrorCase{"LiquidityFromBeyond", {"liquidity", "--from", "481"}, "--from \"481\""},
        ErrorCase{"LiquidityCountZero", {"liquidity", "--count", "0"}, "--count \"0\""},
        ErrorCase{"LiquidityBeyond480",
                  {"liquidity", "--from", "479", "--count", "3"},
                  "the months end at index 480"},
        ErrorCase{"CompareWithoutFinancing", {"compare"}, "name at least one --financing"},
        ErrorCase{"CompareUnknownFinancing",
                  {"compare", "--financing", "Bank A", "--financing", "Bank Z"},
                  "domora-cli compare: the plan has no financing \"Bank Z\"\n"},
        ErrorCase{"CompareUnknownCurrent",
                  {"compare", "--current", "Bank Z", "--financing", "Bank A"},
                  "domora-cli compare: the plan has no financing \"Bank Z\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFile, AnEmptyAreaIsAnError) {
    const std::string plan = emptyPlan();
    for (const Command& command :
         {Command(cli::runTax), Command(cli::runLiquidity), Command(cli::runCompare)}) {
        const CommandRun r = run(command, {plan, "--financing", "Bank A"});
        EXPECT_EQ(r.status, cli::kExitUsage);
        EXPECT_NE(r.err.find("the plan has no property entry"), std::string::npos) << r.err;
    }
}

TEST_F(PlanFile, LiquidityListsMonthsZeroTo479ByDefault) {
    const CommandRun r = run(cli::runLiquidity, {file()});
    ASSERT_EQ(r.status, 0) << r.err;
    const json months = json::parse(r.out)["months"];
    ASSERT_EQ(months.size(), 480u);
    EXPECT_EQ(months[0]["index"], 0);
    EXPECT_EQ(months[0]["month"], "03/1994");
    EXPECT_EQ(months[479]["month"], "02/2034");
    const json& m = months[0];
    EXPECT_EQ(m["grossIncome"], 5000);
    // 250,000 DM at 8 % with 2 % repayment.
    EXPECT_EQ(m["financingCosts"], 2083);
    EXPECT_EQ(m["netPay"], m["grossIncome"].get<int>() - m["taxDeduction"].get<int>() -
                               m["socialInsurance"].get<int>() - m["healthInsurance"].get<int>());
    EXPECT_EQ(m["available"],
              m["netPay"].get<int>() - m["livingCosts"].get<int>() - m["homeCosts"].get<int>());
    EXPECT_EQ(m["reserve"], m["available"].get<int>() - m["financingCosts"].get<int>());
}

TEST_F(PlanFile, LiquidityFromAndCount) {
    const CommandRun r = run(cli::runLiquidity, {file(), "--from", "478", "--count", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json months = json::parse(r.out)["months"];
    ASSERT_EQ(months.size(), 3u);
    EXPECT_EQ(months[2]["index"], 480);
    EXPECT_EQ(months[2]["month"], "03/2034");
    const CommandRun last = run(cli::runLiquidity, {file(), "--from", "480"});
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(json::parse(last.out)["months"].size(), 1u);
}

TEST_F(PlanFile, CompareFillsTheColumnsAsTheWindowDoes) {
    const CommandRun two =
        run(cli::runCompare, {file(), "--financing", "Bank A", "--financing", "Bank A"});
    ASSERT_EQ(two.status, 0) << two.err;
    const json columns = json::parse(two.out)["columns"];
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0]["name"], "Bank B");
    EXPECT_EQ(columns[0]["loanSum"], "250.000");
    EXPECT_EQ(columns[0]["start"], "03/1994");
    EXPECT_EQ(columns[1], columns[2]);
    EXPECT_EQ(columns[1]["name"], "Bank A");
    EXPECT_EQ(columns[1]["loanSum"], "300.000");
    EXPECT_EQ(columns[1]["maxMonthlyPayment"], "2.250");
    // 8 % and 1 % paid monthly: the single credit's rate by the price-quotation rules.
    EXPECT_EQ(columns[1]["effectiveRate"], "8,31 %");

    const CommandRun three =
        run(cli::runCompare, {file(), "--current", "Bank A", "--financing", "Bank B", "--financing",
                              "Bank A", "--financing", "Bank B"});
    ASSERT_EQ(three.status, 0) << three.err;
    const json c = json::parse(three.out)["columns"];
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0]["name"], "Bank B");
    EXPECT_EQ(c[1]["name"], "Bank B");
    EXPECT_EQ(c[2]["name"], "Bank A");
}

} // namespace

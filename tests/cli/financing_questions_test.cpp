// The planning questions on plan files: budget, solve and effrate FILE.

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/effective_rate_command.h"
#include "cli/financing_questions.h"
#include "cli_run.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/goal_seek.h"
#include "core/plan/plan_file.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::runCli;
using nlohmann::json;

namespace {

MortgageCredit bankMortgage(std::int32_t loan, std::int32_t repayment) {
    MortgageCredit m;
    m.loanAmount = loan;
    m.payoutAmount = loan;
    m.initialRepaymentRate = repayment;
    m.repaymentAfterFixed = repayment;
    m.valueDate = MonthDate::fromMonthYear(3, 1994);
    return m;
}

// A single earner of 12 × 6000 DM and a house; "Bank A" 250,000 DM at 8 % with 2 % in slot 1
// and a variable-rate mortgage in slot 2; "Leer" without credits.
PlanLists questionPlan() {
    PlanLists lists;
    auto person = std::make_unique<PersonRecord>();
    person->buyer.salaryMonths = 1200;
    person->buyer.monthlySalary = 6000;
    person->totalExpenses = 24000;
    lists[0].add(makeEntry("Familie Müller", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->goal = Goal::Buy;
    property->purchaseDate = MonthDate::fromMonthYear(3, 1994);
    property->moveInDate = MonthDate::fromMonthYear(3, 1994);
    property->priceOrSiteCosts = 400000;
    property->livingArea = 120;
    lists[1].add(makeEntry("Haus", std::move(property)));
    auto credits = std::make_unique<CreditList>();
    credits->put(1, std::make_unique<MortgageCredit>(bankMortgage(250000, 200)));
    MortgageCredit variable = bankMortgage(50000, 100);
    variable.variableRate = true;
    variable.fixedMonthlyRate = 500;
    credits->put(2, std::make_unique<MortgageCredit>(variable));
    lists[2].add(makeEntry("Leer", std::make_unique<CreditList>()));
    lists[2].add(makeEntry("Bank A", std::move(credits)));
    return lists;
}

class QuestionPlan : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedDialogue ui;
        ASSERT_TRUE(writePlanFile(path_, questionPlan(), PlanWrite::Create, ui));
    }
    cli::Args with(cli::Args rest) const {
        rest.insert(rest.begin(), path_.string());
        return rest;
    }

private:
    domora::testing::TempDir dir_;
    std::filesystem::path path_ = dir_ / "plan.dmr";
};

TEST_F(QuestionPlan, BudgetScalesTheCreditsTogether) {
    const auto r = runCli(cli::runBudget, with({"--reserve", "300", "--years", "2"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["reserveFloor"], 300);
    EXPECT_EQ(j["months"], 24);
    EXPECT_EQ(j["fits"], true);
    EXPECT_EQ(j["atLimit"], false);
    EXPECT_GE(j["tightest"]["reserve"].get<int>(), 300);
    EXPECT_EQ(j["tightest"]["month"].get<std::string>().size(), 7u);
    ASSERT_EQ(j["credits"].size(), 2u);
    const std::int64_t a = j["credits"][0]["amount"];
    const std::int64_t b = j["credits"][1]["amount"];
    EXPECT_EQ(a + b, j["total"].get<std::int64_t>());
    // The shares of 250,000 and 50,000 DM.
    EXPECT_NEAR(double(a) / double(b), 5.0, 0.001);
    const auto roomier = runCli(cli::runBudget, with({"--years", "2"}));
    ASSERT_EQ(roomier.status, 0) << roomier.err;
    EXPECT_GT(json::parse(roomier.out)["total"].get<std::int64_t>(), a + b);
    // By default the fixed-rate period of 60 months.
    const auto byDefault = runCli(cli::runBudget, with({}));
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(json::parse(byDefault.out)["months"], 60);
}

struct SolveCase {
    const char* name;
    cli::Args args;
    const char* key;
    json expected;
};

class SolveAnswers : public QuestionPlan, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolveAnswers, AnswerOnTheFieldsOfTheCredit) {
    const auto r = runCli(cli::runSolve, with(GetParam().args));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j[GetParam().key], GetParam().expected) << r.out;
    EXPECT_EQ(j["credit"], 1);
}

// 250,000 DM at 8 % and 2 %: 2083.33 DM a month.
INSTANTIATE_TEST_SUITE_P(
    Questions, SolveAnswers,
    ::testing::Values(
        SolveCase{"RepaymentOfTheInstalment", {"--credit", "1", "--instalment", "2083.33"},
                  "initialRepaymentRate", 200},
        SolveCase{"InstalmentWithComma", {"--credit", "1", "--instalment", "2083,33"},
                  "instalment", 2083.33},
        SolveCase{"OneHundredthMore", {"--credit", "1", "--instalment", "2083.33"},
                  "instalmentWithOneHundredthMore", 2085.42},
        SolveCase{"LoanOfTheInstalment", {"--credit", "1", "--loan-for", "2083.33"},
                  "loanAmount", 250000},
        SolveCase{"OneDmMore", {"--credit", "1", "--loan-for", "2083.33"},
                  "instalmentWithOneDmMore", 2083.34},
        SolveCase{"TermAsked", {"--credit", "1", "--term", "240"}, "targetMonths", 240},
        SolveCase{"NeverPaidOff", {"--credit", "1", "--instalment", "1668"}, "termMonths",
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionPlan, TheTermAnswerIsCheckedOneHundredthLess) {
    const auto r = runCli(cli::runSolve, with({"--credit", "1", "--term", "240"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_LE(j["termMonths"].get<int>(), 240);
    EXPECT_GT(j["termWithOneHundredthLess"].get<int>(), 240);
    MortgageCredit m = bankMortgage(250000, j["initialRepaymentRate"].get<int>());
    EXPECT_EQ(termOf(m), j["termMonths"].get<int>());
}

struct RefusedCase {
    const char* name;
    int (*command)(const cli::Args&, cli::Io&);
    cli::Args args; // after the file
    int status;
    const char* message;
};

class Refused : public QuestionPlan, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, WithAMessage) {
    const auto r = runCli(GetParam().command, with(GetParam().args));
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        RefusedCase{"BudgetYears", cli::runBudget, {"--years", "41"}, 2, "--years \"41\""},
        RefusedCase{"BudgetReserve", cli::runBudget, {"--reserve", "1,5"}, 2, "--reserve"},
        RefusedCase{"BudgetNoCredits", cli::runBudget, {"--financing", "Leer"}, 1,
                    "no credit with an amount"},
        RefusedCase{"SolveNoCredit", cli::runSolve, {"--term", "240"}, 2, "--credit"},
        RefusedCase{"SolveNoQuestion", cli::runSolve, {"--credit", "1"}, 2, "--credit"},
        RefusedCase{"SolveTwoQuestions", cli::runSolve,
                    {"--credit", "1", "--term", "240", "--instalment", "900"}, 2,
                    "ask one of"},
        RefusedCase{"SolveSlot", cli::runSolve, {"--credit", "7", "--term", "240"}, 2,
                    "--credit \"7\""},
        RefusedCase{"SolveVariable", cli::runSolve, {"--credit", "2", "--term", "240"}, 2,
                    "not a mortgage with a fixed rate"},
        RefusedCase{"SolveEmptySlot", cli::runSolve, {"--credit", "3", "--term", "240"}, 2,
                    "not a mortgage with a fixed rate"},
        RefusedCase{"SolveTerm", cli::runSolve, {"--credit", "1", "--term", "479"}, 2,
                    "--term \"479\""},
        RefusedCase{"SolveAmount", cli::runSolve, {"--credit", "1", "--instalment", "1.234,5"},
                    2, "not an amount"},
        RefusedCase{"SolveBelowInterest", cli::runSolve, {"--credit", "1", "--instalment", "1600"},
                    1, "does not cover the interest"},
        RefusedCase{"SolveUnknownFinancing", cli::runSolve,
                    {"--financing", "Bank Z", "--credit", "1", "--term", "240"}, 2,
                    "the plan has no financing \"Bank Z\""},
        RefusedCase{"EffrateNoCredits", cli::runEffectiveRate, {"--financing", "Leer"}, 1,
                    "has no effective rate"},
        RefusedCase{"EffrateUnknown", cli::runEffectiveRate, {"--financing", "Bank Z"}, 2,
                    "the plan has no financing \"Bank Z\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionPlan, EffrateOfAFileAndOfTheSevenNumbers) {
    const auto r = runCli(cli::runEffectiveRate, with({"--financing", "Bank A"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["financing"], "Bank A");
    // 8 % paid monthly and a variable-rate credit at 8 % too.
    EXPECT_NEAR(j["effectiveRate"].get<int>(), 830, 1);
    const auto numbers = runCli(cli::runEffectiveRate, {"10000", "800", "100", "60", "1", "1", "1"});
    EXPECT_EQ(numbers.status, 0);
    EXPECT_EQ(numbers.out, "831\n");
}

TEST(ParseCents, AmountsWithAtMostTwoDecimals) {
    EXPECT_EQ(cli::parseCents("750"), 75000);
    EXPECT_EQ(cli::parseCents("750.5"), 75050);
    EXPECT_EQ(cli::parseCents("750,05"), 75005);
    for (const char* bad : {"", "-1", "7.500,00", "750.", ",5", "750.123", "1e3", "12 3"})
        EXPECT_FALSE(cli::parseCents(bad).has_value()) << bad;
}

} // namespace

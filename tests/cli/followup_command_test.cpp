// `followup` on the sample plan: what the engine computes, as JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "cli/evaluation_plan.h"
#include "cli/followup_command.h"
#include "cli/plan_command.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/follow_up_financing.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::runCli;
using nlohmann::json;

namespace {

class FollowUpCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runCli(cli::runPlan,
                         {"create", DOMORA_SOURCE_DIR "/data/sample-plan.json", plan_.string()})
                      .status,
                  0);
    }
    domora::testing::TempDir dir_;
    std::filesystem::path plan_ = dir_.path() / "1.dmr";
};

TEST_F(FollowUpCommand, PrintsTheEnginesTableToTheCent) {
    const auto run = runCli(cli::runFollowUp, {plan_.string(), "--financing", "Zwei Hypotheken"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json out = json::parse(run.out);

    std::ostringstream err;
    cli::EntryPicks picks;
    picks[2] = "Zwei Hypotheken";
    auto plan = cli::openEvaluationPlan(plan_.string(), picks, "followup", err);
    ASSERT_TRUE(plan);
    const std::vector<FollowUpCredit> expected =
        followUpFinancing(plan->workspace->schedules, *pickedCredits(*plan->workspace));
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(out["credits"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& c = out["credits"][i];
        EXPECT_EQ(c["slot"], expected[i].slot);
        EXPECT_NEAR(c["residualDebt"].get<double>(), expected[i].residualDebt, 0.005);
        ASSERT_EQ(c["rows"].size(), expected[i].rows.size());
        for (std::size_t k = 0; k < expected[i].rows.size(); ++k) {
            const json& r = c["rows"][k];
            EXPECT_EQ(r["step"], expected[i].rows[k].step);
            EXPECT_NEAR(r["instalment"].get<double>(), expected[i].rows[k].instalment, 0.005);
            EXPECT_NEAR(r["totalCost"].get<double>(), expected[i].rows[k].totalCost, 0.005);
            EXPECT_EQ(r["months"], expected[i].rows[k].months);
        }
    }
    EXPECT_EQ(out["credits"][0]["fixedEnd"].get<std::string>().size(), 7u); // MM/YYYY
}

TEST_F(FollowUpCommand, AFinancingNotInThePlanIsRefused) {
    const auto run = runCli(cli::runFollowUp, {plan_.string(), "--financing", "Keine"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Keine"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

} // namespace

// `valuation ...` and `conditions ...`: the files as JSON, and the shipped files made again
// from their readable sources.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "cli/valuation_command.h"
#include "core/temp_dir.h"
#include "core/valuation/valuation_catalog.h"
#include "core/valuation/valuation_files.h"

namespace domora::cli {
namespace {

using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

using RunResult = testing::CliRun;

RunResult run(int (*command)(const Args&, Io&), const Args& args) {
    return testing::runCli(command, args);
}

std::string shipped(const std::string& name) {
    return std::string(DOMORA_SOURCE_DIR) + "/data/" + name;
}

TEST(ShippedData, DarodoDatIsMadeFromItsJsonSource) {
    TempDir dir;
    const RunResult r = run(runValuation, {"create-regions", shipped("regional-prices.json"),
                                           (dir / "DARODO.DAT").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readTestFile(dir / "DARODO.DAT"), readTestFile(shipped("DARODO.DAT")));
    const RunResult shown = run(runValuation, {"regions", shipped("DARODO.DAT")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    ASSERT_GE(json["byCity"]["regions"].size(), 40u);
    EXPECT_EQ(json["byState"]["regions"].size(), json["byCity"]["regions"].size());
    EXPECT_EQ(json["byCity"]["regions"][0]["city"], "Aachen");
    EXPECT_EQ(json["byState"]["regions"][0]["state"], "Baden-Württemberg");
}

TEST(ShippedData, DmrDbDatIsMadeFromItsJsonSource) {
    TempDir dir;
    const RunResult r = run(runConditions, {"create", shipped("conditions.json"),
                                            (dir / "dmr_db.dat").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readTestFile(dir / "dmr_db.dat"), readTestFile(shipped("dmr_db.dat")));
    const RunResult shown = run(runConditions, {"show", shipped("dmr_db.dat")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    EXPECT_EQ(json["mortgagesByName"]["text"], "15.06.1995");
    const auto& byRate = json["mortgagesByRate"]["conditions"];
    for (std::size_t i = 1; i < byRate.size(); ++i)
        EXPECT_LE(byRate[i - 1]["effectiveRate"], byRate[i]["effectiveRate"]);
    EXPECT_FALSE(json["buildingSocieties"]["conditions"].empty());
    EXPECT_FALSE(json["lifeInsurers"]["conditions"].empty());
}

TEST(ValuationCommand, CatalogIsPrintedByKindAndADamagedOneAsFarAsItReads) {
    TempDir dir;
    ValuationCatalog c;
    ValuationObject o;
    o.price = 46000;
    o.remark.setText("Haus am See");
    c.list(PropertyKind::Plot).add(o);
    ASSERT_TRUE(saveCatalog(dir / "OBJEKT.DAT", c));
    RunResult r = run(runValuation, {"catalog", (dir / "OBJEKT.DAT").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(json.begin().key(), "EFH");
    EXPECT_EQ(json["Grst"][0]["remark"], "Haus am See");
    EXPECT_EQ(json["Grst"][0]["price"], 46000);
    EXPECT_EQ(json["Grst"][0]["yearBuilt"], -1);

    writeTestFile(dir / "cut.dat", readTestFile(dir / "OBJEKT.DAT").substr(0, 20));
    r = run(runValuation, {"catalog", (dir / "cut.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is damaged"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(r.out)["EFH"].size(), 0u);
    r = run(runValuation, {"catalog", (dir / "none.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos);
}

struct BadInput {
    const char* name;
    std::string json;
    const char* message;
};

class BadConditionsJson : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadConditionsJson, IsRefusedNamingTheKeyAndWritesNothing) {
    TempDir dir;
    writeTestFile(dir / "in.json", GetParam().json);
    const RunResult r =
        run(runConditions, {"create", (dir / "in.json").string(), (dir / "out.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadConditionsJson,
    ::testing::Values(
        BadInput{"NotJson", "{", "is not JSON"},
        BadInput{"UnknownKey", R"({"datum": "x"})", "unknown key \"datum\""},
        BadInput{"WrongType", R"({"mortgages": [{"nominalRate": "7,5"}]})",
                 "mortgages[0].nominalRate: expected an integer"},
        BadInput{"OutOfRange", R"({"lifeInsurers": [{"termYears": 4294967296}]})",
                 "lifeInsurers[0].termYears: expected an integer from"},
        BadInput{"TextTooLong", R"({"date": ")" + std::string(300, 'x') + R"("})",
                 "date: a text of at most 255"},
        BadInput{"NotWindows1252", R"({"buildingSocieties": [{"tariff": "€uro ✓"}]})",
                 "buildingSocieties[0].tariff: a text in Windows-1252 expected"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValuationCommand, UnknownSubcommandsShowTheUsage) {
    EXPECT_EQ(run(runValuation, {}).status, 2);
    EXPECT_NE(run(runConditions, {"list"}).err.find("usage: domora-cli conditions"),
              std::string::npos);
}

} // namespace
} // namespace domora::cli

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

// Both commands have the same signature, so one helper taking a function pointer serves
// `runValuation` and `runConditions`.
RunResult run(int (*command)(const Args&, Io&), const Args& args) {
    return testing::runCli(command, args);
}

// The path leads into the source tree named at build time, so these tests read the shipped files
// in place and need that tree when they run.
std::string shipped(const std::string& name) {
    return std::string(DOMORA_SOURCE_DIR) + "/data/" + name;
}

// The comparison is byte for byte, so a change to the JSON source or to the file format fails here
// until DARODO.DAT is made again. The new file goes to the temporary directory and leaves the
// shipped one untouched.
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
    // The same regions are listed twice in different orders, so the counts must agree while the
    // first entries differ: Aachen leads by city, Baden-Württemberg by state.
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
    // Starting at 1 and looking back keeps the loop valid for an empty list, where `size() - 1`
    // would wrap around. Equal neighbouring rates are allowed.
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
    // The object is added to one kind only, so the checks below also show that it comes back under
    // the key of that kind.
    c.list(PropertyKind::Plot).add(o);
    ASSERT_TRUE(saveCatalog(dir / "OBJEKT.DAT", c));
    RunResult r = run(runValuation, {"catalog", (dir / "OBJEKT.DAT").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // `ordered_json` keeps the order of the output; with plain `json` the first key would be the
    // alphabetically smallest instead of the first one printed.
    const auto json = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(json.begin().key(), "EFH");
    EXPECT_EQ(json["Grst"][0]["remark"], "Haus am See");
    EXPECT_EQ(json["Grst"][0]["price"], 46000);
    // `yearBuilt` was not set above, so -1 is what an object without a given year shows.
    EXPECT_EQ(json["Grst"][0]["yearBuilt"], -1);

    // Twenty bytes are too few to hold the saved object. The command must report the damage with
    // status 2 and still print complete JSON, because the output is parsed again below.
    writeTestFile(dir / "cut.dat", readTestFile(dir / "OBJEKT.DAT").substr(0, 20));
    r = run(runValuation, {"catalog", (dir / "cut.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is damaged"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(r.out)["EFH"].size(), 0u);
    r = run(runValuation, {"catalog", (dir / "none.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos);
}

// Separates the items with commas and puts none in front of the first: 3 gives "{},{},{}", 0 gives
// an empty string.
std::string manyEmpty(int n) {
    std::string items;
    for (int i = 0; i < n; ++i)
        items += i ? ",{}" : "{}";
    return items;
}

// `message` is a part of the expected error text, not the whole of it. `json` owns its text
// because some cases are put together at run time.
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
    // A refused input must not leave even an empty or partial output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadConditionsJson,
    ::testing::Values(
        BadInput{"NotJson", "{", "not valid JSON"},
        BadInput{"UnknownKey", R"({"datum": "x"})", "unknown key \"datum\""},
        BadInput{"WrongType", R"({"mortgages": [{"nominalRate": "7,5"}]})",
                 "mortgages[0].nominalRate: expected an integer"},
        BadInput{"OutOfRange", R"({"lifeInsurers": [{"termYears": 4294967296}]})",
                 "lifeInsurers[0].termYears: expected an integer from"},
        BadInput{"TextTooLong", R"({"date": ")" + std::string(300, 'x') + R"("})",
                 "date: is longer than 255 characters"},
        BadInput{"NotWindows1252", R"({"buildingSocieties": [{"tariff": "€uro ✓"}]})",
                 "buildingSocieties[0].tariff: has characters outside Windows-1252"},
        BadInput{"ControlCharacter", R"({"mortgages": [{"lender": "Bank\u001b[2J"}]})",
                 "mortgages[0].lender: holds a control character"},
        BadInput{"GivenTwice", R"({"date": "1.1.1995", "date": "2.1.1995"})", "date: given twice"},
        BadInput{"NestedDeeper", R"({"mortgages": [{"lender": ["Bank"]}]})",
                 "mortgages[0].lender: nested deeper than a conditions file can be"},
        // 32,767 empty mortgages are small JSON but, listed twice, a file of 19 MB that the
        // program would refuse to read.
        BadInput{"LargerThanTheReaderTakes", R"({"mortgages": [)" + manyEmpty(32767) + "]}",
                 "more than the 16777216 that the program reads"}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, so that the same `BadInput` type can feed cases to a different command.
class BadRegionsJson : public ::testing::TestWithParam<BadInput> {};

// The counterpart of the conditions test for `create-regions`: same status, same demand that the
// key is named and that no file appears.
TEST_P(BadRegionsJson, IsRefusedNamingTheKeyAndWritesNothing) {
    TempDir dir;
    writeTestFile(dir / "in.json", GetParam().json);
    const RunResult r = run(runValuation, {"create-regions", (dir / "in.json").string(),
                                           (dir / "out.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

// 32768 regions are one more than the 32767 allowed, so here the count itself is refused; the
// conditions case above stays at 32767 entries and fails on the size of the result. `[[1]]` puts
// an array where a price belongs, hence the path `prices[0]`.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRegionsJson,
    ::testing::Values(
        BadInput{"GivenTwice", R"({"regions": [{"city": "Ulm", "city": "Bonn"}]})",
                 "regions[0].city: given twice"},
        BadInput{"NestedDeeper", R"({"regions": [{"prices": [[1]]}]})",
                 "regions[0].prices[0]: nested deeper than a regional price table can be"},
        BadInput{"ControlCharacter", R"({"header": "Preise\u0000"})",
                 "header: holds a control character"},
        BadInput{"TooManyRegions", R"({"regions": [)" + manyEmpty(32768) + "]}",
                 "regions: more than 32767 elements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValuationCommand, AnInputLargerThanTheFileItMakesIsNotRead) {
    TempDir dir;
    // Blanks after the closing brace are legal JSON, so the text is valid and its size is the sole
    // reason to refuse it. The object takes 20 bytes, which puts the file 20 bytes above the
    // limit.
    writeTestFile(dir / "in.json", "{\"date\": \"1.1.1995\"}" + std::string(kValuationFileMaxBytes, ' '));
    const RunResult r =
        run(runConditions, {"create", (dir / "in.json").string(), (dir / "out.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is larger than 16 MiB"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

// Covers a call without any subcommand and one with an unknown word. The usage text must name the
// command that was called.
TEST(ValuationCommand, UnknownSubcommandsShowTheUsage) {
    EXPECT_EQ(run(runValuation, {}).status, 2);
    EXPECT_NE(run(runConditions, {"list"}).err.find("usage: domora-cli conditions"),
              std::string::npos);
}

} // namespace
} // namespace domora::cli

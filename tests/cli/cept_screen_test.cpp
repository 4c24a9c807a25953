#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cept_command.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun cept(const Args& args) {
    std::istringstream in;
    std::ostringstream out, err;
    Io io{in, out, err};
    const int status = runCept(args, io);
    return {status, out.str(), err.str()};
}

class CeptScreen : public ::testing::Test {
protected:
    std::string page(const std::string& bytes) {
        const auto path = dir_ / "page.cept";
        testing::writeTestFile(path, bytes);
        return path.string();
    }
    testing::TempDir dir_;
};

// Row 1: "Gr" SS2 0x48 'u' "n" (an umlaut), a DRCS, a mosaic; then a red, double-height
// row 3 with the cursor shown; a DRCS 0x21 defined as a full 12 x 10 block; Clut 16 grey.
const std::string kPage = "Gr\x19\x48un"
                          "\x1f\x23\x21\x30\x2d\x2e"
                          "\x1b\x28\x20\x40!\x1b\x28\x40"
                          "\x0e"
                          "a\x0f"
                          "\x1f\x43\x41\x81\x8d"
                          "Rot\x11"
                          "\x1f\x26\x31\x36\x47\x7f";

TEST_F(CeptScreen, PrintsThe24RowsOfText) {
    const CliRun r = cept({"screen", page(kPage)});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], "Grün#." + std::string(34, ' '));
    EXPECT_EQ(rows[2], "  Rot" + std::string(35, ' '));
    EXPECT_EQ(rows[23], std::string(40, ' '));
}

TEST_F(CeptScreen, JsonHoldsCellsTablesAndCharacters) {
    const CliRun r = cept({"screen", page(kPage), "--json"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"cursor", "cursorVisible", "rows", "cells", "clut",
                                              "dclut", "drcs"}));
    EXPECT_EQ(j["cursor"], nlohmann::json::parse("[6, 3]"));
    EXPECT_EQ(j["cursorVisible"], true);
    EXPECT_EQ(j["rows"][0], "Grün#." + std::string(34, ' '));
    ASSERT_EQ(j["cells"].size(), 24u);
    ASSERT_EQ(j["cells"][0].size(), 40u);
    const auto& u = j["cells"][0][2];
    EXPECT_EQ(u["char"], 'u');
    EXPECT_EQ(u["diacritic"], 8);
    EXPECT_EQ(j["cells"][0][4]["setMode"], 5);
    EXPECT_EQ(j["cells"][0][5]["setMode"], 1);
    const auto& red = j["cells"][2][39]; // inherited from column 1 on
    EXPECT_EQ(red["fg"], 1);
    EXPECT_EQ(red["size"], 1);
    EXPECT_EQ(j["cells"][3][39]["fg"], 7);
    EXPECT_EQ(j["clut"].size(), 32u);
    EXPECT_EQ(j["clut"][1], "#ff0000");
    EXPECT_EQ(j["clut"][16], "#777777");
    EXPECT_EQ(j["dclut"].size(), 20u);
    EXPECT_EQ(j["dclut"][4], 16);
    ASSERT_EQ(j["drcs"].size(), 1u);
    const auto& block = j["drcs"]["0x21"];
    EXPECT_EQ(block["width"], 12);
    EXPECT_EQ(block["height"], 10);
    EXPECT_EQ(block["planes"], 1);
    ASSERT_EQ(block["rows"].size(), 1u);
    EXPECT_EQ(block["rows"][0], nlohmann::json::parse("[8190,8190,8190,8190,8190,8190,8190,"
                                                      "8190,8190,8190,0,0]"));
}

TEST_F(CeptScreen, BadArgumentsAndMissingFilesAreRefused) {
    const std::string missing = (dir_ / "none.cept").string();
    const std::vector<Args> bad = {
        {},
        {"show"},
        {"screen"},
        {"screen", missing},
        {"screen", page("x"), "--svg"},
        {"screen", page("x"), page("y")},
    };
    for (const Args& args : bad) {
        const CliRun r = cept(args);
        EXPECT_EQ(r.status, kExitUsage) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(CeptScreen, AnEmptyFileIsABlankScreen) {
    const CliRun r = cept({"screen", page("")});
    ASSERT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out.size(), 24u * 41u);
}

} // namespace
} // namespace domora::cli

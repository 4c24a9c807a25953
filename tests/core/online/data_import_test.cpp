#include "core/online/data_import.h"

#include <gtest/gtest.h>

#include "core/temp_dir.h"

namespace domora {
namespace {

TEST(DataImport, OneMediumIsListedBeforeTsw) {
    testing::TempDir media;
    std::filesystem::create_directory(media / "MONAT_07");
    testing::writeTestFile(media / "not-a-medium.txt", "");
    const auto sources = importSources({media.path(), media / "missing"}, "/home/u/domora");
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].entry, "[-MONAT_07-]");
    EXPECT_EQ(sources[0].folder, (media / "MONAT_07").string() + "/");
    EXPECT_EQ(sources[1].entry, "[tsw]");
    EXPECT_EQ(sources[1].folder, "/home/u/domora/tsw/");
}

TEST(DataImport, WithoutMediaOnlyTsw) {
    const auto sources = importSources({}, "");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].folder, "./tsw/");
}

TEST(DataImport, TswRunsTheScriptOfTheTswFolder) {
    const auto sources = importSources({}, "/data/");
    const ImportCommand c = importCommand(sources.back(), "/data/");
    EXPECT_EQ(c.script, "/data/tsw/dmr_imp.sh");
    EXPECT_EQ(c.arguments, (std::vector<std::string>{"/data/tsw/", "/data/"}));
    EXPECT_EQ(c.line(), "/data/tsw/dmr_imp.sh /data/tsw/ /data/");
}

TEST(DataImport, AnOddMediumNameStaysOneArgument) {
    const ImportCommand c = importCommand({"[-a b;c-]", "/media/u/a b;c/"}, "/d");
    EXPECT_EQ(c.arguments[0], "/media/u/a b;c/");
    EXPECT_EQ(c.arguments[1], "/d/");
}

TEST(DataImport, TheSpinnerShowsBackslashFirst) {
    Spinner s;
    s.reset();
    s.advance();
    std::string shown;
    for (int i = 0; i < 5; ++i) {
        shown += s.text();
        s.advance();
    }
    EXPECT_EQ(shown, "\\|/-\\");
}

} // namespace
} // namespace domora

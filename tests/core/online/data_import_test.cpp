#include "core/online/data_import.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/temp_dir.h"
#include "zentel/telesoftware_origin.h"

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

TEST(DataImport, AMediumIsListedReadablyAndKeptUnderItsRealName) {
    testing::TempDir media;
    for (const char* name : {"\xC4rger", "a\nb", "Über"})
        std::filesystem::create_directory(media / name);
    const auto sources = importSources({media.path()}, "/d/");
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[0].entry, "[-a?b-]");
    EXPECT_EQ(sources[1].entry, "[-Ärger-]"); // Windows-1252, as old media name themselves
    EXPECT_EQ(sources[1].folder, (media / "\xC4rger").string() + "/");
    EXPECT_EQ(importCommand(sources[1], "/d/").script, media / "\xC4rger" / "dmr_imp.sh");
    EXPECT_EQ(sources[2].entry, "[-Über-]");
}

TEST(DataImport, TheTelesoftwareFolderIsNeverPreselected) {
    testing::TempDir media;
    EXPECT_EQ(preselectedSource(importSources({media.path()}, "/d/")), std::nullopt);
    std::filesystem::create_directory(media / "MONAT_07");
    EXPECT_EQ(preselectedSource(importSources({media.path()}, "/d/")), 0u);
    EXPECT_TRUE(importSources({media.path()}, "/d/").back().telesoftware);
}

enum class Record { None, OfThisFile, OfAnotherSize, OfAnotherFile, Damaged };

struct ReceivedCase {
    const char* name;
    Record record;
    std::string centre; // shown
};

void PrintTo(const ReceivedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceivedScripts : public ::testing::TestWithParam<ReceivedCase> {};

TEST_P(ReceivedScripts, TellTheirCentreOnlyByTheirOwnRecord) {
    testing::TempDir data;
    const std::filesystem::path tsw = data / "tsw";
    std::filesystem::create_directories(tsw / ".herkunft");
    testing::writeTestFile(tsw / "dmr_imp.sh", std::string(1234, '#'));
    struct stat st {};
    ASSERT_EQ(::stat((tsw / "dmr_imp.sh").c_str(), &st), 0);
    zentel::FileOrigin origin{"btx.example:20000", 1234, st.st_mtime,
                              static_cast<std::uint64_t>(st.st_ino)};
    switch (GetParam().record) {
    case Record::None:
        break;
    case Record::OfThisFile:
        break;
    case Record::OfAnotherSize:
        origin.size = 1233;
        break;
    case Record::OfAnotherFile:
        origin.inode += 1;
        break;
    case Record::Damaged:
        origin.centre = "cut";
        break;
    }
    std::string record = zentel::formatOrigin(origin);
    if (GetParam().record == Record::Damaged)
        record.resize(record.size() - 3);
    if (GetParam().record != Record::None)
        testing::writeTestFile(tsw / ".herkunft/dmr_imp.sh", record);

    const std::optional<ReceivedScript> script = receivedScript(tsw / "dmr_imp.sh");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->name, "dmr_imp.sh");
    EXPECT_EQ(script->size, 1234u);
    EXPECT_EQ(script->modified, st.st_mtime);
    EXPECT_EQ(script->centre, GetParam().centre);
    const std::string question = receivedScriptQuestion(*script);
    EXPECT_NE(question.find("Datei: dmr_imp.sh\r\nGröße: 1.234 Bytes\r\nDatum: "),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("\r\nZentrale: " +
                            (GetParam().centre.empty() ? "unbekannt" : GetParam().centre) + "\r\n"),
              std::string::npos)
        << question;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedScripts,
    ::testing::Values(ReceivedCase{"NoRecord", Record::None, ""},
                      ReceivedCase{"OwnRecord", Record::OfThisFile, "btx.example:20000"},
                      ReceivedCase{"RecordOfAnotherSize", Record::OfAnotherSize, ""},
                      ReceivedCase{"RecordOfAnotherFile", Record::OfAnotherFile, ""},
                      ReceivedCase{"DamagedRecord", Record::Damaged, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataImport, OnlyARegularFileIsAReceivedScript) {
    testing::TempDir data;
    std::filesystem::create_directory(data / "dmr_imp.sh");
    EXPECT_FALSE(receivedScript(data / "dmr_imp.sh"));
    EXPECT_FALSE(receivedScript(data / "missing.sh"));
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

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/base/scripted_dialogue.h"
#include "core/plan/ini_store.h"
#include "core/plan/plan_index.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

struct CreationCase {
    const char* name;
    std::optional<std::string> before; // none: no file
    bool opens;
    const char* message;              // nullptr: none
    std::optional<std::string> after; // none: as before
};

void PrintTo(const CreationCase& c, std::ostream* os) {
    *os << c.name;
}

class IniStoreCreation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(IniStoreCreation, ChecksMagicNumberAndVersion) {
    const CreationCase& c = GetParam();
    TempDir dir;
    if (c.before)
        writeTestFile(dir / "domora.ini", *c.before);
    ScriptedDialogue dialogue;
    const std::optional<IniStore> store =
        IniStore::create(dir.path(), kIniBaseName, "Velta - Domora", kIniVersion, dialogue);

    EXPECT_EQ(store.has_value(), c.opens);
    if (c.message) {
        ASSERT_EQ(dialogue.events().size(), 1u);
        const auto& e = dialogue.events()[0];
        EXPECT_EQ(e.kind, ScriptedDialogue::Kind::Message);
        EXPECT_EQ(e.text, c.message);
        EXPECT_EQ(e.caption, "IniFiles");
        EXPECT_EQ(e.icon, Icon::Exclamation);
    } else {
        EXPECT_TRUE(dialogue.events().empty());
    }
    EXPECT_EQ(readTestFile(dir / "domora.ini"), c.after ? *c.after : *c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreCreation,
    ::testing::Values(
        CreationCase{"NewFileIsClaimed", std::nullopt, true, nullptr,
                     "[inifile]\nmagicnumber=1234\nversion=100\n"},
        CreationCase{"EmptyFileIsClaimed", "", true, nullptr,
                     "[inifile]\nmagicnumber=1234\nversion=100\n"},
        CreationCase{"OwnVersionOpensUntouched",
                     "[inifile]\nmagicnumber=1234\nversion=100\n[FILES]\n1=A\n", true, nullptr,
                     std::nullopt},
        CreationCase{"NamesInOtherCase", "[INIFILE]\nMagicNumber=1234\nVERSION=100\n", true,
                     nullptr, std::nullopt},
        CreationCase{"Version99Stops", "[inifile]\nmagicnumber=1234\nversion=99\n", false,
                     "Falsche Version der .ini-Datei", std::nullopt},
        CreationCase{"MissingVersionStops", "[inifile]\nmagicnumber=1234\n", false,
                     "Falsche Version der .ini-Datei", std::nullopt},
        CreationCase{"OtherMagicTakenOverSilently",
                     "[LOCATION]\nPATH=/opt/d\n[inifile]\nmagicnumber=4711\nversion=7\n", true,
                     nullptr,
                     "[LOCATION]\nPATH=/opt/d\n[inifile]\nmagicnumber=1234\nversion=100\n"},
        CreationCase{"SectionMissingTakenOver", "[LOCATION]\nPATH=/opt/d\n", true, nullptr,
                     "[LOCATION]\nPATH=/opt/d\n\n[inifile]\nmagicnumber=1234\nversion=100\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniStore, FileNameFromBaseOrApplicationName) {
    TempDir dir;
    ScriptedDialogue dialogue;
    const auto fromApp = IniStore::create(dir / "win", "", "Velta - Domora", kIniVersion, dialogue);
    ASSERT_TRUE(fromApp);
    EXPECT_EQ(fromApp->fileName(), dir / "win" / "Velta - .ini");
    EXPECT_TRUE(std::filesystem::exists(dir / "win" / "Velta - .ini")); // directory made

    const std::string longName(300, 'n');
    const auto cut = IniStore::create(dir.path(), longName, "", kIniVersion, dialogue);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->fileName().filename(), std::string(252, 'n') + ".ini");

    const auto withDirectory =
        IniStore::create(dir.path(), (dir / "elsewhere" / "x").string(), "", kIniVersion, dialogue);
    ASSERT_TRUE(withDirectory);
    EXPECT_EQ(withDirectory->fileName(), dir / "elsewhere" / "x.ini");
    EXPECT_TRUE(dialogue.events().empty());
}

TEST(IniStore, NoNameAtAllStops) {
    TempDir dir;
    ScriptedDialogue dialogue;
    EXPECT_FALSE(IniStore::create(dir.path(), "", "", kIniVersion, dialogue));
    EXPECT_EQ(dialogue.messageTexts(),
              std::vector<std::string>{"Kann keinen Filenamen für .ini-Datei ermitteln"});
    EXPECT_EQ(dialogue.events()[0].caption, "IniFiles");
}

// A store over a file with the given sections after the claim.
class IniStoreWith {
public:
    explicit IniStoreWith(const std::string& rest) {
        writeTestFile(dir / "domora.ini", "[inifile]\nmagicnumber=1234\nversion=100\n" + rest);
        ScriptedDialogue dialogue;
        store = IniStore::create(dir.path(), kIniBaseName, "", kIniVersion, dialogue);
    }
    TempDir dir;
    std::optional<IniStore> store;
};

struct DataPathCase {
    const char* name;
    std::string location;
    std::string expected;
};

class IniStoreDataPath : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(IniStoreDataPath, EndsInSlash) {
    IniStoreWith f(GetParam().location);
    ASSERT_TRUE(f.store);
    EXPECT_EQ(f.store->dataPath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreDataPath,
    ::testing::Values(DataPathCase{"WindowsStyle", "[LOCATION]\nPATH=C:\\PLAN\n", "C:/PLAN/"},
                      DataPathCase{"Posix", "[LOCATION]\nPATH=/opt/domora\n", "/opt/domora/"},
                      DataPathCase{"TrailingSlashKept", "[LOCATION]\nPATH=/opt/d/\n", "/opt/d/"},
                      DataPathCase{"MissingKey", "[LOCATION]\nOTHER=/x\n", ""},
                      DataPathCase{"MissingSection", "", ""},
                      DataPathCase{"EmptyValue", "[LOCATION]\nPATH=\n", ""},
                      DataPathCase{"LongPathNotCut",
                                   "[LOCATION]\nPATH=/" + std::string(300, 'p') + "\n",
                                   "/" + std::string(300, 'p') + "/"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewKeyCase {
    const char* name;
    std::string files; // the FILES section, or empty for none
    std::string expected;
};

class IniStoreNewKey : public ::testing::TestWithParam<NewKeyCase> {};

TEST_P(IniStoreNewKey, FollowsLastKey) {
    IniStoreWith f(GetParam().files);
    ASSERT_TRUE(f.store);
    EXPECT_EQ(f.store->newKey("FILES"), GetParam().expected);
    EXPECT_EQ(PlanIndex::read(*f.store).newKey(), GetParam().expected);
}

std::string keysOneToTen() {
    std::string s = "[FILES]\n";
    for (int k = 1; k <= 10; ++k)
        s += std::to_string(k) + "=Plan " + std::to_string(k) + "\n";
    return s;
}

std::string manyKeys() {
    std::string s = "[FILES]\n";
    for (int k = 1; k <= 120; ++k)
        s += std::to_string(k) + "=P\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreNewKey,
    ::testing::Values(NewKeyCase{"NoSection", "", "1"},
                      NewKeyCase{"EmptySection", "[FILES]\n", "1"},
                      NewKeyCase{"OneToTen", keysOneToTen(), "11"},
                      NewKeyCase{"OneTwoNine", "[FILES]\n1=a\n2=b\n9=c\n", "10"},
                      NewKeyCase{"NineTwo", "[FILES]\n9=a\n2=b\n", "3"},
                      NewKeyCase{"LastPlusOneTaken", "[FILES]\n3=a\n2=b\n", "4"},
                      NewKeyCase{"LastNotANumber", "[FILES]\n1=a\nabc=b\n", "2"},
                      NewKeyCase{"LastNegative", "[FILES]\n-5=a\n", "1"},
                      NewKeyCase{"KeyListLongerThan255", manyKeys(), "121"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniStore, TextsAndNumbers) {
    IniStoreWith f("[FILES]\n1=A\n2=B\n4=C\n[ModemType]\nModem=3\n");
    ASSERT_TRUE(f.store);
    IniStore& s = *f.store;
    EXPECT_EQ(s.readText("FILES", std::nullopt, "x"), "1\x01"
                                                      "2\x01"
                                                      "4\x01");
    EXPECT_EQ(s.readText("files", "4", ""), "C");
    std::string into = "old";
    s.readTextInto("FILES", "9", "none", into);
    EXPECT_EQ(into, "none");
    EXPECT_EQ(s.readNumber(kModemSection, kModemKey, 0), 3);
    EXPECT_EQ(s.readNumber(kModemSection, "other", 0), 0);

    ASSERT_TRUE(s.writeNumber(kModemSection, kModemKey, -12));
    EXPECT_EQ(s.readText(kModemSection, kModemKey, ""), "-12");
    ASSERT_TRUE(s.writeText("FILES", "5", "Bäume"));
    EXPECT_EQ(s.readText("FILES", "5", ""), "Bäume");
}

TEST(IniStore, BufferGetsWholeCharactersAndTerminator) {
    IniStoreWith f("[FILES]\n1=Häuser\n2=" + std::string(300, 'a') + "\n");
    ASSERT_TRUE(f.store);
    std::array<char, 4> small{'x', 'x', 'x', 'x'};
    EXPECT_EQ(f.store->readTextIntoBuffer("FILES", "1", "", small), 3u);
    EXPECT_EQ(std::string(small.data()), "Hä");
    std::array<char, 256> full{};
    EXPECT_EQ(f.store->readTextIntoBuffer("FILES", "2", "", full), 255u);
    EXPECT_EQ(full[255], '\0');
}

TEST(IniStore, DeleteKeyRemovesPlanFileAndKey) {
    TempDir root;
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directory(data);
    IniStoreWith f("[LOCATION]\nPATH=" + data.string() + "\n[FILES]\n1=A\n2=B\n../x=C\n");
    ASSERT_TRUE(f.store);
    writeTestFile(data / "1.dmr", "plan");
    writeTestFile(data / "2.dmr", "plan");
    writeTestFile(root / "x.dmr", "not a plan of ours");

    EXPECT_TRUE(f.store->deleteKey("FILES", "1"));
    EXPECT_TRUE(f.store->deleteKey("FILES", "2"));
    EXPECT_TRUE(f.store->deleteKey("FILES", "2")); // file and key already gone: no error
    EXPECT_TRUE(f.store->deleteKey("FILES", "../x"));

    EXPECT_FALSE(std::filesystem::exists(data / "1.dmr"));
    EXPECT_FALSE(std::filesystem::exists(data / "2.dmr"));
    EXPECT_TRUE(std::filesystem::exists(root / "x.dmr"));
    EXPECT_EQ(f.store->readText("FILES", std::nullopt, "x"), "");
}

} // namespace

/*
 * Checks how the data folder of a user is set up: setUpDataFolder fills it from the shipped files
 * and names it in the INI file, and userDataFolder works out where it lies. The setup tests build
 * an Installed tree in a temporary directory, open an IniStore on it and then run the setup with a
 * FileCopier. The store must be opened before the INI file is read for comparison, so that
 * whatever the opening itself writes does not count as a change by the setup. Results are checked
 * both on disk and in the store that is still open.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/base/scripted_dialogue.h"
#include "core/temp_dir.h"
#include "install/core/data_folder.h"
#include "install/core/installer.h"

using namespace domora::install;
using domora::IniStore;
using domora::ProfileText;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

// An installation's shipped data, as the program finds it beside itself.
struct Installed {
    TempDir dir;
    std::filesystem::path root() const { return dir / "usr"; }
    std::filesystem::path windows() const { return dir / "config/domora"; }
    std::filesystem::path folder() const { return dir / "share/domora"; }
    // rel must be a relative path: with a leading slash, operator/ would drop root() and the file
    // would land outside the temporary directory.
    void add(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories((root() / rel).parent_path());
        writeTestFile(root() / rel, bytes);
    }
    // Fills only root(). The folders windows() and folder() are left unmade, so that each test
    // decides what the setup finds there.
    Installed() {
        add("share/domora/data/1.dmr", "sample plan");
        add("share/domora/data/dmr_db.dat", "conditions");
        add("share/domora/data/modem.lst", "modems");
        add("share/domora/data/domora.ini",
            "[inifile]\nmagicnumber=1234\nversion=100\n\n[FILES]\n1=Beispielplan\n");
        add(kManifest, "bin/domora\nshare/domora/data/1.dmr\nshare/domora/data/dmr_db.dat\n"
                       "share/domora/data/modem.lst\nshare/domora/data/domora.ini\n");
    }
    // The store as the program opens it at its start.
    IniStore store() const {
        domora::ScriptedDialogue ui;
        return *IniStore::create(windows(), domora::kIniBaseName, "Domora", domora::kIniVersion,
                                 ui);
    }
    std::string ini() const { return readTestFile(windows() / "domora.ini"); }
};

// Joins the FILES entries in the order keys() gives them, for example "1=Mein Plan;3=Dritter;". A
// missing section and an empty one both give "".
std::string plansOf(const ProfileText& ini) {
    std::string plans;
    for (const std::string& key : ini.keys("FILES").value_or(std::vector<std::string>{}))
        plans += key + "=" + ini.value("FILES", key).value_or("") + ";";
    return plans;
}

struct StartCase {
    const char* name;
    std::optional<std::string> ini; // the INI file before the start; none: no file
    std::optional<std::string> plan; // the data folder's 1.dmr before the start
    // Also the expected DataFolderSetup::done.
    bool named;                      // the INI file names the data folder afterwards
    std::string plans;               // its FILES entries afterwards
    std::string planAfter;           // the data folder's 1.dmr afterwards ("" none)
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstStart : public testing::TestWithParam<StartCase> {};

TEST_P(FirstStart, SetsUpTheDataFolderOnlyWhereNoneIsNamed) {
    const StartCase& c = GetParam();
    Installed inst;
    std::filesystem::create_directories(inst.windows());
    if (c.ini)
        writeTestFile(inst.windows() / "domora.ini", *c.ini);
    if (c.plan) {
        std::filesystem::create_directories(inst.folder());
        writeTestFile(inst.folder() / "1.dmr", *c.plan);
        // A second file of the user's, one that is shipped as well, shows that not only plans are
        // spared.
        writeTestFile(inst.folder() / "dmr_db.dat", "conditions the user imported");
    }
    IniStore store = inst.store();
    const std::string before = inst.ini();
    FileCopier copier;
    const DataFolderSetup r = setUpDataFolder(store, inst.root(), inst.folder(), copier);
    ASSERT_TRUE(r.ok) << r.message;
    // ok and done are separate answers: in the case IniWithPath there is nothing to do, so ok is
    // true and done is false.
    EXPECT_EQ(r.done, c.named);

    const ProfileText ini = ProfileText::parse(inst.ini());
    EXPECT_EQ(plansOf(ini), c.plans);
    EXPECT_EQ(ini.value("inifile", "magicnumber"), "1234");
    // With a PATH already in the INI file the setup must not change a byte of it, nor put shipped
    // files into the folder it was offered.
    if (!c.named) {
        EXPECT_EQ(inst.ini(), before);
        EXPECT_FALSE(std::filesystem::exists(inst.folder() / "modem.lst"));
        return;
    }
    EXPECT_EQ(ini.value("LOCATION", "PATH"), inst.folder().string());
    // PATH is stored without a final slash, while dataPath() adds one. The store was not opened
    // again, so the setup has to reach its open state too.
    EXPECT_EQ(store.dataPath(), inst.folder().string() + "/");
    EXPECT_EQ(readTestFile(inst.folder() / "1.dmr"), c.planAfter);
    EXPECT_EQ(readTestFile(inst.folder() / "modem.lst"), "modems");
    // Existing files are kept one by one: in FolderWithAPlan dmr_db.dat stays the user's, while
    // modem.lst, which was not there, is still filled in.
    EXPECT_EQ(readTestFile(inst.folder() / "dmr_db.dat"),
              c.plan ? "conditions the user imported" : "conditions");
    // The shipped domora.ini only supplies entries for the INI file in windows(); it is not copied
    // as data.
    EXPECT_FALSE(std::filesystem::exists(inst.folder() / "domora.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStart,
    testing::Values(
        StartCase{"NoIni", std::nullopt, std::nullopt, true, "1=Beispielplan;", "sample plan"},
        StartCase{"IniWithoutPath",
                  "[inifile]\nmagicnumber=1234\nversion=100\n[Modem]\nTyp=2\n[FILES]\n"
                  "1=Mein Plan\n3=Dritter\n",
                  std::nullopt, true, "1=Mein Plan;3=Dritter;", "sample plan"},
        StartCase{"IniWithPath",
                  "[inifile]\nmagicnumber=1234\nversion=100\n[LOCATION]\nPATH=/srv/plans\n"
                  "[FILES]\n1=Mein Plan\n",
                  std::nullopt, false, "1=Mein Plan;", ""},
        // A data folder from an earlier setup: its plan and files stay, and the kept 1.dmr
        // is not listed as the sample plan.
        StartCase{"FolderWithAPlan", std::nullopt, "the user's plan", true, "",
                  "the user's plan"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that cannot be made: the message names it, the INI file stays without a data
// folder (the next start tries again), and the program's store still works.
TEST(FirstStart, FailureIsToldAndLeavesTheIniAsItWas) {
    Installed inst;
    std::filesystem::create_directories(inst.folder().parent_path());
    // A plain file in the folder's place makes the setup fail for root as well, which a read-only
    // parent folder would not.
    writeTestFile(inst.folder(), "a file where the folder should be");
    IniStore store = inst.store();
    const std::string before = inst.ini();
    FileCopier copier;
    const DataFolderSetup r = setUpDataFolder(store, inst.root(), inst.folder(), copier);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, dataFolderFailure(inst.folder(), kNotWritten));
    EXPECT_NE(r.message.find(inst.folder().string()), std::string::npos);
    EXPECT_EQ(inst.ini(), before);
    EXPECT_EQ(store.dataPath(), "");
    // Has to come after the comparison with before, because this write changes the INI file.
    EXPECT_TRUE(store.writeText("FILES", "1", "Neu"));
}

TEST(FirstStart, AnInstallationWithoutItsDataIsAMissingFile) {
    Installed inst;
    // The manifest still lists 1.dmr, so the installation promises a file that it does not have.
    std::filesystem::remove(inst.root() / "share/domora/data/1.dmr");
    IniStore store = inst.store();
    FileCopier copier;
    const DataFolderSetup r = setUpDataFolder(store, inst.root(), inst.folder(), copier);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, dataFolderFailure(inst.folder(), kNotFound));
    EXPECT_EQ(store.dataPath(), "");
}

struct FolderCase {
    const char* xdg;
    const char* home;
    const char* folder;
};

// An XDG value counts only if it is an absolute path; "" and "relative" both fall back to
// .local/share below home. With neither value the result is an empty path, not one relative to the
// current folder.
TEST(UserDataFolder, XdgDataHomeElseHome) {
    for (const FolderCase& c : {FolderCase{"/x/data", "/home/u", "/x/data/domora"},
                                FolderCase{"", "/home/u", "/home/u/.local/share/domora"},
                                FolderCase{"relative", "/home/u", "/home/u/.local/share/domora"},
                                FolderCase{"", "", ""}})
        EXPECT_EQ(userDataFolder(c.xdg, c.home), std::filesystem::path(c.folder)) << c.xdg;
}

} // namespace

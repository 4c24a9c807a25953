/*
 * Runs whole installations from a small made-up distribution into a temporary directory and checks
 * the files, the INI file, the desktop entries and the messages that result. Distribution supplies
 * the tree and the InstallPaths, and install() calls runInstallation with hooks that record the
 * copies and commands. The order of steps is a main subject: leftovers go first, then the
 * manifest's files are copied, and the INI file comes last, so a run that was cut off is still
 * treated as a first installation. The remaining tests cover the helpers for manifests, typed
 * folders and desktop entry quoting.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/base/profile_file.h"
#include "core/temp_dir.h"
#include "install/core/installer.h"

using namespace domora::install;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

// A small distribution: a program, a font, the data of a first installation, the manifest.
struct Distribution {
    TempDir dir;
    std::filesystem::path root() const { return dir / "dist"; }
    void add(const std::string& rel, const std::string& bytes) {
        std::filesystem::create_directories((root() / rel).parent_path());
        writeTestFile(root() / rel, bytes);
    }
    // The licence lies among the fonts on purpose, to show that only fonts reach the user's font
    // folder. The manifest also lists itself, as its last line. Its order matters, because tests
    // rely on which file is copied before which.
    Distribution() {
        add("bin/domora", "program");
        add("share/domora/fonts/mbk-g0g2-12x10.bdf", "font");
        add("share/domora/fonts/LICENSE-DejaVu", "licence");
        add("share/domora/data/1.dmr", "sample plan");
        add("share/domora/data/dmr_db.dat", "conditions");
        add("share/domora/data/domora.ini", "[inifile]\nmagicnumber=1234\nversion=100\n\n"
                                            "[FILES]\n1=Beispielplan\n");
        add("share/doc/domora/Liesmich.txt", "Liesmich");
        add(kManifest, "bin/domora\nshare/domora/fonts/mbk-g0g2-12x10.bdf\n"
                       "share/domora/fonts/LICENSE-DejaVu\nshare/domora/data/1.dmr\n"
                       "share/domora/data/dmr_db.dat\n"
                       "share/domora/data/domora.ini\nshare/doc/domora/Liesmich.txt\n" +
                           std::string(kManifest) + "\n");
    }
    // Each call returns a fresh copy that a test may change. The folders are only named here, not
    // made, and all of them lie inside dir, so the real home folder is left alone.
    InstallPaths paths(const std::string& target = "ziel") const {
        InstallPaths p;
        p.source = root();
        p.target = dir / target;
        p.windowsDirectory = dir / "config/domora";
        p.userFonts = dir / "data/fonts";
        p.desktop = {dir / "data/applications", dir / "data/desktop-directories",
                     dir / "config/menus/applications-merged"};
        return p;
    }
};

struct Outcome {
    InstallResult result;
    // A file is noted when its copy is announced, before it is known to succeed; a missing source
    // file therefore still appears, as the last entry.
    std::vector<std::string> copied; // destination file names in order
    std::vector<std::vector<std::string>> ran;
};

// Runs one installation with recording hooks. They hold references to the local run, which is
// sound because the hooks do not outlive this function.
Outcome install(const InstallPaths& paths) {
    Outcome run;
    InstallHooks hooks;
    hooks.copying = [&](const std::filesystem::path&, const std::filesystem::path& to) {
        run.copied.push_back(to.filename().string());
    };
    // The command is only noted, not started, so no test rebuilds the font cache of the machine it
    // runs on.
    hooks.run = [&](const std::vector<std::string>& argv) { run.ran.push_back(argv); };
    FileCopier copier;
    run.result = runInstallation(paths, hooks, copier);
    return run;
}

TEST(Installer, FreshInstallation) {
    Distribution d;
    const InstallPaths p = d.paths();
    const Outcome run = install(p);
    ASSERT_TRUE(run.result.ok) << run.result.message;
    EXPECT_EQ(readTestFile(p.target / "bin/domora"), "program");
    EXPECT_EQ(readTestFile(p.target / "share/doc/domora/Liesmich.txt"), "Liesmich");
    EXPECT_EQ(readTestFile(p.userFonts / "mbk-g0g2-12x10.bdf"), "font");
    EXPECT_FALSE(std::filesystem::exists(p.userFonts / "LICENSE-DejaVu")); // fonts only
    // Exactly one command is expected, and it gets the user's font folder as its argument.
    EXPECT_EQ(run.ran, (std::vector<std::vector<std::string>>{{"fc-cache", p.userFonts.string()}}));
    // The shipped data is also placed directly in the target, because PATH names the target and
    // the program looks for its plans there.
    EXPECT_EQ(readTestFile(p.target / "1.dmr"), "sample plan");
    EXPECT_EQ(readTestFile(p.target / "dmr_db.dat"), "conditions");
    const auto ini = domora::ProfileText::parse(readTestFile(p.windowsDirectory / "domora.ini"));
    EXPECT_EQ(ini.value("LOCATION", "PATH"), p.target.string());
    EXPECT_EQ(ini.value("FILES", "1"), "Beispielplan");
    EXPECT_EQ(ini.value("inifile", "magicnumber"), "1234");
    for (const char* f : {"data/applications/velta-domora-domora.desktop",
                          "data/applications/velta-domora-liesmich.desktop",
                          "data/desktop-directories/velta-domora.directory",
                          "config/menus/applications-merged/velta-domora.menu"})
        EXPECT_TRUE(std::filesystem::exists(d.dir / f)) << f;
    // The line break at the end is part of the search, so anything after the program's path would
    // make it fail.
    EXPECT_NE(readTestFile(d.dir / "data/applications/velta-domora-domora.desktop")
                  .find("Exec=" + (p.target / "bin/domora").string() + "\n"),
              std::string::npos);
    // The program first, as the manifest lists it.
    EXPECT_EQ(run.copied.front(), "domora");
}

TEST(Installer, SecondInstallationKeepsTheUsersIniAndPlans) {
    Distribution d;
    const InstallPaths p = d.paths();
    ASSERT_TRUE(install(p).result.ok);
    // This INI file has no inifile section. It must come back byte for byte, so an installer that
    // added the section to an INI file with a PATH would be noticed.
    const std::string ini =
        "[LOCATION]\nPATH=" + p.target.string() + "\n\n[FILES]\n1=Mein Plan\n2=Zweiter\n";
    writeTestFile(p.windowsDirectory / "domora.ini", ini);
    writeTestFile(p.target / "1.dmr", "my own plan");
    // dmr_db.dat differs from 1.dmr: a plan belongs to the user once it is there, but the
    // conditions are replaced by the installer.
    writeTestFile(p.target / "dmr_db.dat", "old conditions");
    writeTestFile(d.dir / "data/applications/velta-domora-domora.desktop", "stale");
    const Outcome again = install(p);
    ASSERT_TRUE(again.result.ok);
    EXPECT_EQ(readTestFile(p.windowsDirectory / "domora.ini"), ini);
    EXPECT_EQ(readTestFile(p.target / "1.dmr"), "my own plan");
    EXPECT_EQ(readTestFile(p.target / "dmr_db.dat"), "conditions"); // shipped data is renewed
    // The group is made anew.
    EXPECT_NE(readTestFile(d.dir / "data/applications/velta-domora-domora.desktop"), "stale");
}

TEST(Installer, MissingSourceFileStopsThere) {
    Distribution d;
    // The licence is third in the manifest: the program and the font are copied before it, while
    // Liesmich.txt would come later.
    std::filesystem::remove(d.root() / "share/domora/fonts/LICENSE-DejaVu");
    const InstallPaths p = d.paths();
    const Outcome run = install(p);
    EXPECT_FALSE(run.result.ok);
    EXPECT_EQ(run.result.message, "Datei kann nicht gefunden werden !");
    EXPECT_EQ(run.copied.back(), "LICENSE-DejaVu");
    // Files copied before it stay; no later step ran.
    EXPECT_TRUE(std::filesystem::exists(p.target / "bin/domora"));
    EXPECT_FALSE(std::filesystem::exists(p.target / "share/doc/domora/Liesmich.txt"));
    // The font cache command belongs to a later step, so a failed copy must not reach it.
    EXPECT_TRUE(run.ran.empty());
    EXPECT_FALSE(std::filesystem::exists(p.windowsDirectory / "domora.ini"));
}

TEST(Installer, NoManifestIsAMissingFile) {
    Distribution d;
    InstallPaths p = d.paths();
    // There is no such folder, so not even the manifest can be read; the user gets the same
    // message as for any missing file.
    p.source = d.dir / "elsewhere";
    EXPECT_EQ(install(p).result.message, "Datei kann nicht gefunden werden !");
}

TEST(Installer, TargetThatCannotBeWritten) {
    Distribution d;
    // paths() uses "ziel" as the target by default, so this file stands exactly where the target
    // folder should be made.
    writeTestFile(d.dir / "ziel", "a file where the folder should be");
    const Outcome run = install(d.paths());
    EXPECT_EQ(run.result.message, "Datei kann nicht geschrieben werden !");
}

TEST(Installer, DeepTargetIsCreated) {
    Distribution d;
    const InstallPaths p = d.paths("neu/und/tief");
    ASSERT_TRUE(install(p).result.ok);
    EXPECT_TRUE(std::filesystem::exists(p.target / "bin/domora"));
}

// Runs in another current folder until the end of its scope.
class CurrentFolder {
public:
    // before_ is set in the initialiser list, before the body changes the folder. The current
    // folder belongs to the whole process, so nothing else may depend on it during this scope.
    explicit CurrentFolder(const std::filesystem::path& to)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    // Declared after the Distribution, the object is destroyed before it, so the process has left
    // the temporary directory by the time that is removed.
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    // A copy would switch the folder back a second time, at the end of its own scope.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

TEST(Installer, TheIniFileComesLastAndOnlyWithEverythingBeforeIt) {
    Distribution d;
    const InstallPaths p = d.paths();
    // The desktop group cannot be made: a file where its folder should be.
    std::filesystem::create_directories(d.dir / "data");
    writeTestFile(p.desktop.applications, "in the way");
    const Outcome cut = install(p);
    EXPECT_EQ(cut.result.message, "Datei kann nicht geschrieben werden !");
    // An INI file that names the data folder marks a complete installation. Written earlier, it
    // would make the next run take a half-finished one for the user's own.
    EXPECT_FALSE(std::filesystem::exists(p.windowsDirectory / "domora.ini"));

    // The next installation is a first one still, and complete.
    std::filesystem::remove(p.desktop.applications);
    // The cut run may have left files in the target. The second run must cope with them and still
    // end with the shipped plan.
    const Outcome run = install(p);
    ASSERT_TRUE(run.result.ok) << run.result.message;
    EXPECT_EQ(run.copied.back(), "domora.ini");
    const auto ini = domora::ProfileText::parse(readTestFile(p.windowsDirectory / "domora.ini"));
    EXPECT_EQ(ini.value("LOCATION", "PATH"), p.target.string());
    EXPECT_EQ(readTestFile(p.target / "1.dmr"), "sample plan");
}

struct RepairCase {
    const char* name;
    std::string ini;                 // found in the Windows directory
    std::optional<std::string> plan; // found as the target's 1.dmr
    std::string plans;               // the FILES entries afterwards, "KEY=NAME;..."
    std::string planAfter;           // the target's 1.dmr afterwards
};

void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.name;
}

class IniWithoutDataFolder : public testing::TestWithParam<RepairCase> {};

// An INI file without a usable PATH is completed rather than replaced: PATH is added, the user's
// own FILES entries stay, and the sample plan is listed only where there are none.
TEST_P(IniWithoutDataFolder, IsRepaired) {
    const RepairCase& c = GetParam();
    Distribution d;
    const InstallPaths p = d.paths();
    std::filesystem::create_directories(p.windowsDirectory);
    writeTestFile(p.windowsDirectory / "domora.ini", c.ini);
    // Without a plan the target folder is not made here, so the installer has to make it.
    if (c.plan) {
        std::filesystem::create_directories(p.target);
        writeTestFile(p.target / "1.dmr", *c.plan);
    }
    ASSERT_TRUE(install(p).result.ok);
    const auto ini = domora::ProfileText::parse(readTestFile(p.windowsDirectory / "domora.ini"));
    EXPECT_EQ(ini.value("LOCATION", "PATH"), p.target.string());
    std::string plans;
    // value_or turns a missing FILES section into an empty list, so that plans stays "" and the
    // comparison fails with a readable text.
    for (const std::string& key : ini.keys("FILES").value_or(std::vector<std::string>{}))
        plans += key + "=" + ini.value("FILES", key).value_or("") + ";";
    EXPECT_EQ(plans, c.plans);
    EXPECT_EQ(ini.value("inifile", "magicnumber"), "1234");
    EXPECT_EQ(readTestFile(p.target / "1.dmr"), c.planAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWithoutDataFolder,
    testing::Values(
        // What a first installation cut off between copying and naming the folder left.
        RepairCase{"ShippedCopy",
                   "[inifile]\nmagicnumber=1234\nversion=100\n\n[FILES]\n1=Beispielplan\n",
                   std::nullopt, "1=Beispielplan;", "sample plan"},
        // What the program writes when it starts before any installation.
        RepairCase{"ProgramsOwn", "[inifile]\nmagicnumber=1234\nversion=100\n", std::nullopt,
                   "1=Beispielplan;", "sample plan"},
        // An empty PATH with the user's own plans: they stay, and so does the user's 1.dmr.
        RepairCase{"EmptyPathWithPlans",
                   "[inifile]\nmagicnumber=1234\nversion=100\n[LOCATION]\nPATH=\n[FILES]\n"
                   "1=Mein Plan\n2=Zweiter\n",
                   "my own plan", "1=Mein Plan;2=Zweiter;", "my own plan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Installer, LeftoversOfInterruptedRunsGoAtTheStartOfTheNext) {
    Distribution d;
    const InstallPaths p = d.paths();
    // One leftover for each kind of destination: program, plan, conditions, INI file, font and
    // desktop entry. Each carries the name of a file that the installer itself would write there.
    const std::vector<std::filesystem::path> leftovers = {
        p.target / "bin/.domora.Ab12Cd",
        p.target / ".1.dmr.x1Y2z3",
        p.target / ".dmr_db.dat.QwErTy",
        p.windowsDirectory / ".domora.ini.000000",
        p.userFonts / ".mbk-g0g2-12x10.bdf.abcdef",
        p.desktop.applications / ".velta-domora-domora.desktop.ZZZZZZ"};
    for (const auto& f : leftovers) {
        std::filesystem::create_directories(f.parent_path());
        writeTestFile(f, "half a file");
    }
    // It has the form of a temporary, but notes is no file of the distribution, so it must not be
    // removed.
    writeTestFile(p.target / "bin/.notes.Ab12Cd", "the user's");
    // This run fails before it copies a single file of the target, yet the leftovers go.
    std::filesystem::remove(d.root() / "bin/domora");
    EXPECT_EQ(install(p).result.message, "Datei kann nicht gefunden werden !");
    for (const auto& f : leftovers)
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_TRUE(std::filesystem::exists(p.target / "bin/.notes.Ab12Cd"));
}

// With an empty target, joining it with "bin/domora" would give a relative path and the program
// would land in the current folder. The test makes the temporary directory current, so that such a
// stray bin would show up in it.
TEST(Installer, AnEmptyTargetIsRefused) {
    Distribution d;
    const CurrentFolder inside(d.dir.path());
    InstallPaths p = d.paths();
    p.target.clear();
    const Outcome refused = install(p);
    EXPECT_EQ(refused.result.message, "Kein Zielverzeichnis angegeben !");
    EXPECT_TRUE(refused.copied.empty());
    EXPECT_FALSE(std::filesystem::exists(d.dir / "bin"));
}

// The target has to be made absolute before it is written down: the INI file and the Exec line are
// read later, when another folder may be current.
TEST(Installer, ARelativeTargetIsTakenFromTheCurrentFolder) {
    Distribution d;
    const CurrentFolder inside(d.dir.path());
    InstallPaths p = d.paths();
    p.target = "trel";
    ASSERT_TRUE(install(p).result.ok);
    const std::filesystem::path absolute = d.dir / "trel";
    EXPECT_TRUE(std::filesystem::exists(absolute / "bin/domora"));
    const auto ini = domora::ProfileText::parse(readTestFile(p.windowsDirectory / "domora.ini"));
    EXPECT_EQ(ini.value("LOCATION", "PATH"), absolute.string());
    const std::string entry = readTestFile(d.dir / "data/applications/velta-domora-domora.desktop");
    // Shows the whole entry on a failure, since find() alone would only report a position.
    EXPECT_NE(entry.find("Exec=" + (absolute / "bin/domora").string() + "\n"), std::string::npos)
        << entry;
}

// Paths are brought to their plain form before they are judged: "share/../../x" becomes "../x" and
// is dropped, while "share/./doc" becomes "share/doc" and stays. Absolute paths and empty lines
// are dropped too. A bad line is passed over and does not make the whole manifest fail.
TEST(Manifest, TakesOnlyPathsInsideTheTree) {
    Distribution d;
    d.add(kManifest, "bin/domora\n/etc/passwd\n../../outside\nshare/../../x\n\nshare/./doc\n");
    const auto files = readManifest(d.root());
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, (std::vector<std::filesystem::path>{"bin/domora", "share/doc"}));
}

TEST(TypedFolder, HomeAndTrailingSlash) {
    // getenv returns null when HOME is not set, and a std::string must not be built from null.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(typedFolder("/opt/domora/"), "/opt/domora");
    // The root folder is the one path whose final slash must stay; cut off, it would be empty.
    EXPECT_EQ(typedFolder("/"), "/");
    EXPECT_EQ(typedFolder("~/.local/opt/domora"), home + "/.local/opt/domora");
    // The tilde stands for the home folder only at the start; here it is an ordinary character of
    // a relative name.
    EXPECT_EQ(typedFolder("a~/b"), std::filesystem::current_path() / "a~/b");
    EXPECT_EQ(typedFolder("trel/"), std::filesystem::current_path() / "trel");
    // An empty entry stays empty and does not become the current folder, so that the installer can
    // still refuse it.
    EXPECT_EQ(typedFolder(""), std::filesystem::path());
}

TEST(DistributionOf, FindsTheManifestAbove) {
    Distribution d;
    EXPECT_EQ(distributionOf(d.root() / "bin"), d.root());
    // The distribution lies below this folder. The search goes upwards only, so it is not found.
    EXPECT_EQ(distributionOf(d.dir.path()), std::nullopt);
}

struct ExecCase {
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    const char* argument;
    const char* exec;
};

void PrintTo(const ExecCase& c, std::ostream* os) {
    *os << c.name;
}

class ExecArguments : public testing::TestWithParam<ExecCase> {};

// An argument is put in quotes only if it holds a special character. Inside them a dollar, a quote
// and a backslash each get a backslash in front, so /x/$HOME becomes "/x/\$HOME". A percent sign
// is doubled instead, because a single one starts a field code in an Exec line.
TEST_P(ExecArguments, QuotedAsTheDesktopReadsThem) {
    EXPECT_EQ(execArgument(GetParam().argument), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExecArguments,
    testing::Values(ExecCase{"Plain", "/opt/domora/bin/domora", "/opt/domora/bin/domora"},
                    ExecCase{"Blank", "/home/a b/domora", "\"/home/a b/domora\""},
                    ExecCase{"Dollar", "/x/$HOME", "\"/x/\\$HOME\""},
                    ExecCase{"Quote", "/x/\"y", "\"/x/\\\"y\""},
                    ExecCase{"Backslash", "/x\\y", "\"/x\\\\y\""},
                    ExecCase{"Percent", "/x/100%", "\"/x/100%%\""}));

// An entry ends at its line break, so a break in the value is written as a backslash and an n. The
// backslash itself is doubled to keep the two apart: five characters go in and seven come out.
TEST(DesktopEntries, ValueEscapesBackslashAndLineBreaks) {
    EXPECT_EQ(entryValue("a\\b\nc"), "a\\\\b\\nc");
}

} // namespace

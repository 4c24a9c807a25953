#include <gtest/gtest.h>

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
    std::vector<std::string> copied; // destination file names in order
    std::vector<std::vector<std::string>> ran;
};

Outcome install(const InstallPaths& paths) {
    Outcome run;
    InstallHooks hooks;
    hooks.copying = [&](const std::filesystem::path&, const std::filesystem::path& to) {
        run.copied.push_back(to.filename().string());
    };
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
    EXPECT_EQ(run.ran, (std::vector<std::vector<std::string>>{{"fc-cache", p.userFonts.string()}}));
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
    writeTestFile(p.windowsDirectory / "domora.ini", "[FILES]\n1=Mein Plan\n2=Zweiter\n");
    writeTestFile(p.target / "1.dmr", "my own plan");
    writeTestFile(p.target / "dmr_db.dat", "old conditions");
    writeTestFile(d.dir / "data/applications/velta-domora-domora.desktop", "stale");
    const Outcome again = install(p);
    ASSERT_TRUE(again.result.ok);
    EXPECT_EQ(readTestFile(p.windowsDirectory / "domora.ini"), "[FILES]\n1=Mein Plan\n2=Zweiter\n");
    EXPECT_EQ(readTestFile(p.target / "1.dmr"), "my own plan");
    EXPECT_EQ(readTestFile(p.target / "dmr_db.dat"), "conditions"); // shipped data is renewed
    // The group is made anew.
    EXPECT_NE(readTestFile(d.dir / "data/applications/velta-domora-domora.desktop"), "stale");
}

TEST(Installer, MissingSourceFileStopsThere) {
    Distribution d;
    std::filesystem::remove(d.root() / "share/domora/fonts/LICENSE-DejaVu");
    const InstallPaths p = d.paths();
    const Outcome run = install(p);
    EXPECT_FALSE(run.result.ok);
    EXPECT_EQ(run.result.message, "Datei kann nicht gefunden werden !");
    EXPECT_EQ(run.copied.back(), "LICENSE-DejaVu");
    // Files copied before it stay; no later step ran.
    EXPECT_TRUE(std::filesystem::exists(p.target / "bin/domora"));
    EXPECT_FALSE(std::filesystem::exists(p.target / "share/doc/domora/Liesmich.txt"));
    EXPECT_TRUE(run.ran.empty());
    EXPECT_FALSE(std::filesystem::exists(p.windowsDirectory / "domora.ini"));
}

TEST(Installer, NoManifestIsAMissingFile) {
    Distribution d;
    InstallPaths p = d.paths();
    p.source = d.dir / "elsewhere";
    EXPECT_EQ(install(p).result.message, "Datei kann nicht gefunden werden !");
}

TEST(Installer, TargetThatCannotBeWritten) {
    Distribution d;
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

TEST(Manifest, TakesOnlyPathsInsideTheTree) {
    Distribution d;
    d.add(kManifest, "bin/domora\n/etc/passwd\n../../outside\nshare/../../x\n\nshare/./doc\n");
    const auto files = readManifest(d.root());
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, (std::vector<std::filesystem::path>{"bin/domora", "share/doc"}));
}

TEST(TypedFolder, HomeAndTrailingSlash) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(typedFolder("/opt/domora/"), "/opt/domora");
    EXPECT_EQ(typedFolder("/"), "/");
    EXPECT_EQ(typedFolder("~/.local/opt/domora"), home + "/.local/opt/domora");
    EXPECT_EQ(typedFolder("a~/b"), "a~/b");
}

TEST(DistributionOf, FindsTheManifestAbove) {
    Distribution d;
    EXPECT_EQ(distributionOf(d.root() / "bin"), d.root());
    EXPECT_EQ(distributionOf(d.dir.path()), std::nullopt);
}

struct ExecCase {
    const char* name;
    const char* argument;
    const char* exec;
};

void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

class ExecArguments : public testing::TestWithParam<ExecCase> {};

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

TEST(DesktopEntries, ValueEscapesBackslashAndLineBreaks) {
    EXPECT_EQ(entryValue("a\\b\nc"), "a\\\\b\\nc");
}

} // namespace

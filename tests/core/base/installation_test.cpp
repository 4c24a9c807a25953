#include <gtest/gtest.h>

#include "core/base/installation.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::TempDir;

namespace {

// A private library is looked for in lib/ of the nearest installation above the program,
// and only below an absolute root (a relative one would be taken from the current folder).
TEST(InstalledLibrary, IsInLibOfTheProgramsInstallation) {
    TempDir tree;
    std::filesystem::create_directories(tree / "share/domora");
    std::filesystem::create_directories(tree / "src/app");
    std::filesystem::create_directories(tree / "elsewhere");
    const struct {
        std::filesystem::path programDirectory;
        std::filesystem::path expected;
    } cases[] = {
        {tree / "bin", tree / "lib/libdomora_print.so"},     // an installation
        {tree / "src/app", tree / "lib/libdomora_print.so"}, // a build folder
        {tree.path(), tree / "lib/libdomora_print.so"},
        {"/", ""},                                           // no installation
        {"", ""},                                            // the program's place unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(installedLibrary(c.programDirectory, "libdomora_print.so"), c.expected)
            << c.programDirectory;
}

TEST(InstalledLibrary, NeverBelowARelativeRoot) {
    TempDir tree;
    std::filesystem::create_directories(tree / "share/domora");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tree.path());
    const std::filesystem::path found = installedLibrary("bin", "libdomora_print.so");
    std::filesystem::current_path(before);
    EXPECT_EQ(found, std::filesystem::path());
}

} // namespace

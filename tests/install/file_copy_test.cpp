/*
 * Exercises FileCopier::copy on real files: contents around the block size, file mode, missing
 * folders, the status for each kind of failure, and what is left in the destination's folder. The
 * copier writes to a hidden temporary beside the destination, so many tests count or name the
 * folder's entries afterwards to show that none stays. Two tests pass in their own allocator to
 * force the small block or a lack of memory. The copier remembers its block size from one copy to
 * the next, so a test that depends on it uses one copier throughout.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/temp_dir.h"
#include "install/core/file_copy.h"

using namespace domora::install;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

// Makes contents in which misplaced blocks show. With i * 131 alone the bytes would repeat every
// 256; i / 7 shifts them, so byte 256 is 36 while byte 0 is 0.
std::string bytesOf(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 131 + i / 7);
    return s;
}

// Counts each entry directly in dir, including hidden files, links and subfolders, but does not
// look inside subfolders.
std::size_t filesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

// The parameter is the size of the source file in bytes; 0 covers the empty file, which must still
// produce a destination.
class CopySizes : public testing::TestWithParam<std::size_t> {};

TEST_P(CopySizes, CopiesEveryByte) {
    TempDir dir;
    const std::string bytes = bytesOf(GetParam());
    writeTestFile(dir / "from", bytes);
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "from", dir / "to"), CopyStatus::Ok);
    EXPECT_EQ(readTestFile(dir / "to"), bytes);
    EXPECT_EQ(filesIn(dir.path()), 2u); // no temporary left
}

// Around the block size: a read of exactly one block is not yet the end.
INSTANTIATE_TEST_SUITE_P(Bytes, CopySizes,
                         testing::Values(0, 1, kCopyBlock - 1, kCopyBlock, kCopyBlock + 1,
                                         3 * kCopyBlock, 100000));

TEST(FileCopy, SmallBlocksOnceTheLargeBufferCannotBeHad) {
    TempDir dir;
    const std::string bytes = bytesOf(5000);
    writeTestFile(dir / "from", bytes);
    std::vector<std::size_t> asked;
    // Stands in for the allocator and notes each size asked for. A null result means that the
    // memory cannot be had.
    FileCopier copier([&](std::size_t n) {
        asked.push_back(n);
        // The copier asks for one byte more than the block, so the limit needs the + 1 too;
        // without it the small request would fail as well and the copy would end in NoMemory.
        return n > kSmallCopyBlock + 1 ? nullptr : std::make_unique<char[]>(n);
    });
    EXPECT_EQ(copier.copy(dir / "from", dir / "a"), CopyStatus::Ok);
    EXPECT_EQ(copier.copy(dir / "from", dir / "b"), CopyStatus::Ok);
    EXPECT_EQ(readTestFile(dir / "b"), bytes);
    EXPECT_EQ(copier.blockSize(), kSmallCopyBlock);
    // The large block is asked for once; later copies keep the small one.
    EXPECT_EQ(asked,
              (std::vector<std::size_t>{kCopyBlock + 1, kSmallCopyBlock + 1, kSmallCopyBlock + 1}));
}

TEST(FileCopy, NoMemoryLeavesNothing) {
    TempDir dir;
    writeTestFile(dir / "from", "x");
    FileCopier copier([](std::size_t) { return std::unique_ptr<char[]>(); });
    EXPECT_EQ(copier.copy(dir / "from", dir / "to"), CopyStatus::NoMemory);
    // The one entry is the source: neither a destination nor a temporary was made.
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(FileCopy, MissingSourceOrFolder) {
    TempDir dir;
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "none", dir / "to"), CopyStatus::SourceMissing);
    std::filesystem::create_directory(dir / "folder");
    // A folder can be opened for reading on POSIX, so it has to be turned away as a source in its
    // own right.
    EXPECT_EQ(copier.copy(dir / "folder", dir / "to"), CopyStatus::SourceMissing);
    EXPECT_FALSE(std::filesystem::exists(dir / "to"));
}

TEST(FileCopy, MakesTheMissingFolderAndKeepsTheMode) {
    TempDir dir;
    writeTestFile(dir / "prog", "#!/bin/sh\n");
    ::chmod((dir / "prog").c_str(), 0755);
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "prog", dir / "a/b/c/prog"), CopyStatus::Ok);
    // The word struct is needed because stat is also the name of the function called below.
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a/b/c/prog").c_str(), &st), 0);
    // The mask removes the file type bits from st_mode. Without the execute bits an installed
    // program could not be started.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// Without an AtDestination argument an existing destination is replaced.
TEST(FileCopy, ReplacesTheOldFileOnlyWhenDone) {
    TempDir dir;
    writeTestFile(dir / "from", "new");
    writeTestFile(dir / "to", "old");
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "from", dir / "to"), CopyStatus::Ok);
    EXPECT_EQ(readTestFile(dir / "to"), "new");
}

TEST(FileCopy, UnwritableFolder) {
    // Root is not bound by the permission bits, so the copy would succeed and the expectation
    // would fail for no fault of the copier.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    writeTestFile(dir / "from", "x");
    std::filesystem::create_directory(dir / "ro");
    // Read and execute let the copier look into the folder; only the making of new entries is
    // denied.
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "from", dir / "ro/to"), CopyStatus::CannotWrite);
}

TEST(FileCopy, AFileWhereTheFolderShouldBe) {
    TempDir dir;
    writeTestFile(dir / "from", "x");
    writeTestFile(dir / "blocker", "a file, not a folder");
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "from", dir / "blocker/to"), CopyStatus::CannotWrite);
}

// A temporary is named by a dot, the destination's name, a dot and exactly six letters or digits.
// The others each miss one part: five or seven characters, a hyphen, another destination's name,
// or no leading dot. Files that do not fit may belong to the user and must survive.
TEST(FileCopy, LeftoversOfInterruptedCopiesGoAndNothingElse) {
    TempDir dir;
    writeTestFile(dir / "from", "new");
    const std::vector<std::string> leftovers = {".to.Ab12Cd", ".to.XXXXXX", ".to.000000"};
    const std::vector<std::string> others = {".to.Ab12C",   ".to.Ab12Cde", ".to.Ab-2Cd",
                                             ".tox.Ab12Cd", "to.Ab12Cd",   ".other.Ab12Cd"};
    for (const auto& name : leftovers)
        writeTestFile(dir / name, "half a file");
    for (const auto& name : others)
        writeTestFile(dir / name, "not ours");
    // A folder of that name is no temporary of ours either.
    std::filesystem::create_directory(dir / ".to.Folder");
    FileCopier copier;
    EXPECT_EQ(copier.copy(dir / "from", dir / "to"), CopyStatus::Ok);
    for (const auto& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".to.Folder"));
}

// Opening a pipe for reading normally waits until a writer comes, and here none does. The copier
// must therefore answer without waiting, and it reports the pipe like a missing source.
TEST(FileCopy, APipeIsNoFileToCopy) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    FileCopier copier;
    ::alarm(10); // a copier waiting for a writer ends the test program
    EXPECT_EQ(copier.copy(dir / "pipe", dir / "to"), CopyStatus::SourceMissing);
    ::alarm(0);
    EXPECT_FALSE(std::filesystem::exists(dir / "to"));
}

} // namespace

// A copy that must not replace: whatever stands at the destination stays, and no temporary is
// left beside it.
TEST(FileCopy, KeepLeavesWhatIsThere) {
    TempDir dir;
    writeTestFile(dir / "from", "new");
    writeTestFile(dir / "plan", "the user's plan");
    // The link's target does not exist, so a test that follows links would call the destination
    // free. Keep has to count the link itself as something that is there.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "link");
    FileCopier copier;
    // Ok here means that the destination is in place, not that bytes were copied; the status does
    // not tell the two apart.
    EXPECT_EQ(copier.copy(dir / "from", dir / "plan", AtDestination::Keep), CopyStatus::Ok);
    EXPECT_EQ(copier.copy(dir / "from", dir / "link", AtDestination::Keep), CopyStatus::Ok);
    EXPECT_EQ(readTestFile(dir / "plan"), "the user's plan");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
    EXPECT_EQ(copier.copy(dir / "from", dir / "fresh", AtDestination::Keep), CopyStatus::Ok);
    EXPECT_EQ(readTestFile(dir / "fresh"), "new");
    // The four are from, plan, link and fresh.
    EXPECT_EQ(filesIn(dir.path()), 4u);
}

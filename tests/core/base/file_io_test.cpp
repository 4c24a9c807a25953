#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/base/file_io.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

std::size_t entriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

TEST(AtomicWrite, ReplacesAndKeepsPermissions) {
    TempDir dir;
    writeTestFile(dir / "f", "old");
    ::chmod((dir / "f").c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(dir / "f", "new"));
    EXPECT_EQ(readTestFile(dir / "f"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicWrite, NewFileIsPrivate) {
    TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir / "f", "x"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

// A write that fails half way (the file size limit stands in for a full disk) leaves the old
// file as it was and no temporary file behind.
TEST(AtomicWrite, FailedWriteLeavesOldFile) {
    TempDir dir;
    writeTestFile(dir / "f", "good old contents");
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = writeFileAtomically(dir / "f", std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readTestFile(dir / "f"), "good old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicWrite, UnwritableDirectoryLeavesOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any directory";
    TempDir dir;
    writeTestFile(dir / "f", "good old contents");
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_FALSE(writeFileAtomically(dir / "f", "new"));
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(readTestFile(dir / "f"), "good old contents");
}

// The temporary that a killed writer left is removed by the next save of the same file; those
// of other files, what only looks like one (a directory) and one that a running save holds
// locked stay, and the saves still succeed.
TEST(AtomicWrite, NextSaveRemovesTheStaleTemporaryOfItsFile) {
    TempDir dir;
    writeTestFile(dir / ".f.domora-save", "secret scraps");
    writeTestFile(dir / ".g.domora-save", "another file's");
    std::filesystem::create_directory(dir / ".h.domora-save");
    writeTestFile(dir / ".k.domora-save", "being written");
    const int held = ::open((dir / ".k.domora-save").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(dir / "f", "x"));
    ASSERT_TRUE(writeFileAtomically(dir / "h", "y"));
    ASSERT_TRUE(writeFileAtomically(dir / "k", "z"));
    ::close(held);
    EXPECT_FALSE(std::filesystem::exists(dir / ".f.domora-save"));
    EXPECT_EQ(readTestFile(dir / ".g.domora-save"), "another file's");
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".h.domora-save"));
    EXPECT_EQ(readTestFile(dir / ".k.domora-save"), "being written");
    EXPECT_EQ(readTestFile(dir / "f"), "x");
    EXPECT_EQ(readTestFile(dir / "h"), "y");
    EXPECT_EQ(readTestFile(dir / "k"), "z");
    EXPECT_EQ(entriesIn(dir.path()), 6u); // f, h, k and the three left alone
}

// A private save through a symbolic link replaces the link with a private file and leaves the
// file the link pointed to, and its mode, alone.
TEST(AtomicWrite, PrivateSaveReplacesALinkWithoutTouchingItsTarget) {
    TempDir dir;
    writeTestFile(dir / "elsewhere", "public");
    ::chmod((dir / "elsewhere").c_str(), 0644);
    std::filesystem::create_symlink(dir / "elsewhere", dir / "f");
    ASSERT_TRUE(writeFileAtomically(dir / "f", "secret", FileMode::Private));
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "elsewhere").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(readTestFile(dir / "elsewhere"), "public");
    EXPECT_EQ(readTestFile(dir / "f"), "secret");
}

TEST(AtomicWrite, PrivateSaveNarrowsAnOpenFile) {
    TempDir dir;
    writeTestFile(dir / "f", "old");
    ::chmod((dir / "f").c_str(), 0644);
    ASSERT_TRUE(writeFileAtomically(dir / "f", "new", FileMode::Private));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A writer killed at any moment leaves the old bytes or the new ones, never a mixture, and
// the next save leaves no temporary behind. A child saves in a loop; it is killed after a
// random short while, a fixed number of times. In memory where it can (/dev/shm): a kill
// waits for the child's flush to the disk to end, which would make the test slow.
TEST(AtomicWrite, KillDuringSaveLeavesOldOrNewBytes) {
    std::string tmpl = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/domora.XXXXXX" : "";
    TempDir fallback;
    const std::filesystem::path dirPath =
        !tmpl.empty() && ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : fallback.path();
    struct Remove {
        std::filesystem::path p;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove_all(p, ec);
        }
    } remove{dirPath == fallback.path() ? std::filesystem::path() : dirPath};
    const std::filesystem::path file = dirPath / "f";
    const std::string a(20000, 'a'), b(15000, 'b');
    ASSERT_TRUE(writeFileAtomically(file, a));
    std::mt19937 random(27);
    constexpr int kKills = 200;
    int seenB = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                writeFileAtomically(file, i % 2 ? a : b);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = readTestFile(file);
        ASSERT_TRUE(now == a || now == b) << "kill " << kill << ": " << now.size() << " bytes";
        seenB += now == b;
        // A kill between naming and renaming leaves one temporary, which the next save clears.
        if (entriesIn(dirPath) != 1) {
            ASSERT_EQ(entriesIn(dirPath), 2u) << "kill " << kill;
            ASSERT_TRUE(writeFileAtomically(file, now));
            ASSERT_EQ(entriesIn(dirPath), 1u) << "kill " << kill;
        }
    }
    EXPECT_GT(seenB, 0); // the child did get to replace the file
}

TEST(AtomicWrite, MissingDirectoryFails) {
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir / "no" / "f", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

struct ReadCase {
    const char* name;
    std::size_t fileSize; // SIZE_MAX: no file
    std::size_t bound;
    FileBytes::Status status;
};

class BoundedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BoundedRead, HonoursBound) {
    const ReadCase& c = GetParam();
    TempDir dir;
    if (c.fileSize != SIZE_MAX)
        writeTestFile(dir / "f", std::string(c.fileSize, 'a'));
    const FileBytes f = readFileBounded(dir / "f", c.bound);
    EXPECT_EQ(f.status, c.status);
    if (c.status == FileBytes::Status::Ok)
        EXPECT_EQ(f.bytes.size(), c.fileSize);
    else
        EXPECT_TRUE(f.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedRead,
    ::testing::Values(ReadCase{"Empty", 0, 10, FileBytes::Status::Ok},
                      ReadCase{"AtBound", 10, 10, FileBytes::Status::Ok},
                      ReadCase{"LargerThanOneBlock", 40000, 50000, FileBytes::Status::Ok},
                      ReadCase{"OverBound", 11, 10, FileBytes::Status::TooLarge},
                      ReadCase{"Missing", SIZE_MAX, 10, FileBytes::Status::Missing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedRead, PipeIsRefusedWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    EXPECT_EQ(readFileBounded(dir / "p", 10).status, FileBytes::Status::NotRegular);
}

TEST(BoundedRead, DirectoryAndDeviceAreNotRegular) {
    TempDir dir;
    EXPECT_EQ(readFileBounded(dir.path(), 10).status, FileBytes::Status::NotRegular);
    EXPECT_EQ(readFileBounded("/dev/zero", 10).status, FileBytes::Status::NotRegular);
}

} // namespace

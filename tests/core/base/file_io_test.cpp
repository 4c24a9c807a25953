#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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
    EXPECT_EQ(readFileBounded(dir / "p", 10).status, FileBytes::Status::Unreadable);
}

} // namespace

// `cept screen --tsw DIR`: the telesoftware files of a stream received into DIR and reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "cli/cept_command.h"
#include "core/temp_dir.h"
#include "zentel/telesoftware_stream.h"

namespace domora::cli {
namespace {

namespace fs = std::filesystem;
using zentel::testing::Coding;
using zentel::testing::operator+;

using testing::CliRun;

CliRun cept(const Args& args) {
    return testing::runCli(runCept, args);
}

// The stream is a temporary, closed at the end of this statement, so the bytes are in the file
// before a command opens it. Binary mode keeps them unchanged.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Ignores newlines at the end and returns what follows the last one before them: "a\nbc\n" gives
// end 3, start 1 and so "bc". With a single line rfind returns npos, and npos + 1 wraps to 0,
// which takes the text from its beginning. Empty text gives an empty string.
std::string lastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start + 1, end - start);
}

TEST(CeptScreenTelesoftware, TheRecordedDownloadIsReceivedAndListedInTheJson) {
    const fs::path sample =
        fs::path(DOMORA_SHARED_DIR) / "cept-pages" / "macbtx1994__part_043_telesoftware.cept";
    // The recording lies outside the test's own data; where it is absent the test is skipped, not
    // failed.
    if (!fs::exists(sample))
        GTEST_SKIP() << "the recorded pages are not at " << sample;
    testing::TempDir dir;
    // The directory tsw does not exist yet, so the command has to make it itself.
    const CliRun run = cept({"screen", sample.string(), "--json", "--tsw", (dir / "tsw").string()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["files"], nlohmann::json::parse(R"([{"name": "CRABS10.CPT", "size": 6912,
                                                        "date": "1994-04-10 17:11:00"}])"));
    EXPECT_EQ(json["rows"].size(), 24u);
    EXPECT_EQ(fs::file_size(dir / "tsw" / "CRABS10.CPT"), 6912u);
}

TEST(CeptScreenTelesoftware, EachFileIsOneLineAfterTheRows) {
    testing::TempDir dir;
    // Two transfers follow each other in one stream, in different codings, and the second has an
    // empty time stamp. The first ten digits of 940410171101 come back as 1994-04-10 17:11; the
    // reported seconds are 00, not the closing 01.
    writeBytes(dir / "page.cept", zentel::testing::transfer(Coding::SixBit, "A.TXT", "940410171101",
                                                            zentel::testing::bytesOf("abc")) +
                                      zentel::testing::transfer(Coding::EightBit, "B.TXT", "",
                                                                zentel::testing::bytesOf("de")));
    const CliRun run = cept({"screen", (dir / "page.cept").string(), "--tsw", dir.path().string()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // 24 screen rows come first, so the two files are at index 24 and 25, in the order of the
    // stream.
    ASSERT_EQ(all.size(), 26u);
    EXPECT_EQ(all[24], "received \"A.TXT\" 3 bytes 1994-04-10 17:11:00");
    // Without a stamp in the transfer the date is not fixed by the test, so only the part before
    // it is compared.
    EXPECT_TRUE(all[25].starts_with("received \"B.TXT\" 2 bytes ")) << all[25];
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// The message is the complete text after the command's prefix, because the test compares standard
// error as a whole.
struct FailedFileCase {
    const char* name;
    zentel::testing::Bytes stream;
    const char* message;
};

void PrintTo(const FailedFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Drops the last 20 bytes so that the transfer never completes. The stream must be at least that
// long, or the end iterator would lie before the beginning.
zentel::testing::Bytes cutBeforeItsEnd(const zentel::testing::Bytes& stream) {
    return zentel::testing::Bytes(stream.begin(), stream.end() - 20);
}

// A file that is refused or dropped is told on standard error and fails the command; the rows
// and the files that did arrive are still printed.
class CeptScreenFailedFile : public ::testing::TestWithParam<FailedFileCase> {};

// A good file goes ahead of the bad one in the same stream. This shows that a failure changes the
// exit status but takes away neither the JSON nor the file that had already arrived.
TEST_P(CeptScreenFailedFile, IsToldAndGivesExitOne) {
    testing::TempDir dir;
    writeBytes(dir / "page.cept", zentel::testing::transfer(Coding::EightBit, "OK.TXT", "",
                                                            zentel::testing::bytesOf("gut")) +
                                      GetParam().stream);
    fs::create_directory(dir / "tsw");
    const CliRun run =
        cept({"screen", (dir / "page.cept").string(), "--json", "--tsw", (dir / "tsw").string()});
    EXPECT_EQ(run.status, kExitFailure);
    const auto json = nlohmann::json::parse(run.out);
    ASSERT_EQ(json["files"].size(), 1u);
    EXPECT_EQ(json["files"][0]["name"], "OK.TXT");
    // Equality, not a search: one message and nothing else may be on standard error.
    EXPECT_EQ(run.err,
              std::string("domora-cli cept screen: telesoftware: ") + GetParam().message + "\n");
    // The whole directory is compared, so a partial file left by the dropped transfer would fail
    // the test too. A set is used because directory iteration has no fixed order.
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir / "tsw"))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"OK.TXT"});
}

// The name \"..\" would stand for the parent of the target directory, not for a file in it. The
// other case has an acceptable name but loses its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CeptScreenFailedFile,
    ::testing::Values(
        FailedFileCase{
            "RefusedName",
            zentel::testing::transfer(Coding::SixBit, "..", "", zentel::testing::bytesOf("x")),
            "Dateiname ungültig, Datei verworfen"},
        FailedFileCase{"CutOffByTheEndOfTheStream",
                       cutBeforeItsEnd(zentel::testing::transfer(Coding::SixBit, "HALB.TXT", "",
                                                                 zentel::testing::bytesOf("halb"))),
                       "Übertragung abgebrochen, Datei verworfen"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line of a received file is unambiguous whatever the name holds (a backslash never
// reaches it: it separates directories in the target path).
TEST(CeptScreenTelesoftware, QuotesInANameAreEscaped) {
    testing::TempDir dir;
    // Unescaped, the line would begin received "a" 3 "b" 1 bytes, and the name could be taken to
    // end after the a. Only the printed line is escaped; the file on disk keeps the plain quotes.
    writeBytes(dir / "page.cept", zentel::testing::transfer(Coding::EightBit, "a\" 3 \"b", "",
                                                            zentel::testing::bytesOf("x")));
    const CliRun run = cept({"screen", (dir / "page.cept").string(), "--tsw", dir.path().string()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_TRUE(lastLine(run.out).starts_with(R"(received "a\" 3 \"b" 1 bytes )")) << run.out;
    EXPECT_TRUE(fs::exists(dir / "a\" 3 \"b"));
}

TEST(CeptScreenTelesoftware, WithoutTswThereAreNoFiles) {
    testing::TempDir dir;
    writeBytes(dir / "page.cept", zentel::testing::transfer(Coding::SixBit, "A.TXT", "",
                                                            zentel::testing::bytesOf("x")));
    const CliRun run = cept({"screen", (dir / "page.cept").string(), "--json"});
    ASSERT_EQ(run.status, kExitOk);
    // The key is left out altogether, which differs from an empty list.
    EXPECT_FALSE(nlohmann::json::parse(run.out).contains("files"));
    // In the text form the last line is then a screen row of 40 columns and not a "received" line.
    EXPECT_EQ(lastLine(cept({"screen", (dir / "page.cept").string()}).out).size(), 40u);
    EXPECT_FALSE(fs::exists(dir / "A.TXT"));
}

TEST(CeptScreenTelesoftware, ADirectoryThatCannotBeMadeFailsTheCommand) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "page.cept", "x");
    // An ordinary file already has the name given to --tsw, so no directory can be made there.
    // That is failed work, whereas --tsw without a value, further down, is wrong usage.
    testing::writeTestFile(dir / "plain", "");
    EXPECT_EQ(
        cept({"screen", (dir / "page.cept").string(), "--tsw", (dir / "plain").string()}).status,
        kExitFailure);
    EXPECT_EQ(cept({"screen", (dir / "page.cept").string(), "--tsw"}).status, kExitUsage);
}

} // namespace
} // namespace domora::cli

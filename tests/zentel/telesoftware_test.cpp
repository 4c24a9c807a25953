// Telesoftware reception: transparent blocks through the page decoder into files of the
// reception directory, with their names and dates, and nothing ever outside it.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "cept_script.h"
#include "telesoftware_stream.h"
#include "zentel/telesoftware.h"
#include "zentel/telesoftware_origin.h"

namespace zentel {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::bytesOf;
using testing::cept;
using testing::operator+;
using testing::Coding;

class RecordingHost final : public TelesoftwareHost {
public:
    void telesoftwareStatus(std::string_view status, bool hold) override {
        statuses.emplace_back(std::string(status), hold);
    }
    void fileReceived(const ReceivedFile& file) override { files.push_back(file); }
    std::string centre() const override { return centreName; }
    std::vector<std::pair<std::string, bool>> statuses;
    std::string centreName; // none: no origin is recorded
    std::vector<ReceivedFile> files;
};

Bytes contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry below the directory, relative to it, symbolic links not followed.
std::set<std::string> tree(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(directory))
        names.insert(fs::relative(e.path(), directory).string());
    return names;
}

std::string localTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::time_t modifiedOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mtime;
}

// An installation directory of its own, a receiver on its "tsw" and a decoder feeding it.
class Reception : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tsw-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        install = pattern;
        tsw = setUpReceptionDirectory(install);
        receiver = std::make_unique<TelesoftwareReceiver>(tsw, host);
        terminal.decoder.setTransparentDataSink(receiver.get());
    }
    void TearDown() override {
        terminal.decoder.setTransparentDataSink(nullptr);
        receiver.reset();
        std::error_code ignored;
        fs::remove_all(install, ignored);
    }
    void push(const Bytes& bytes) { terminal.push(bytes); }

    fs::path install;
    fs::path tsw;
    RecordingHost host;
    testing::Terminal terminal;
    std::unique_ptr<TelesoftwareReceiver> receiver;
};

TEST_F(Reception, TheReceptionDirectoryIsSetUpOnceAndAgainWithoutHarm) {
    EXPECT_TRUE(fs::is_directory(install / "tsw"));
    EXPECT_EQ(setUpReceptionDirectory(install), install / "tsw");
    EXPECT_EQ(tree(install), (std::set<std::string>{"tsw"}));
}

// ---- block coding and block types -----------------------------------------------------------

struct StreamCase {
    const char* name;
    Bytes stream;
    std::optional<Bytes> content; // of A.TXT; nullopt: no file at all
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

// The header announces the size of the file that the case's blocks make.
Bytes sixBitHeader(std::uint32_t size = 3) {
    return testing::codingSwitch(Coding::SixBit) +
           testing::block(Coding::SixBit, 0, testing::headerBlock("A.TXT", "940410171100", size));
}

Bytes sixBitEnd() {
    return testing::block(Coding::SixBit, 9, testing::endBlock()) + testing::kTransferEnd;
}

const StreamCase kStreamCases[] = {
    {"EightBitBlockTakesUsUsAsOneDataByte",
     cept("US 3E 27 40 43 22 41 41 "
          "US 3E 41 '#' 06 '1' 'c' 07 'e' 05 'A.TXT' "
          "US 3E 42 'C' 05 '1' 'O' 'x' 'x' '1' 'A' 'B' US US 'C' "
          "US 3E 43 'G' US 3E 33"),
     Bytes{'A', 'B', 0x1F, 'C'}},
    {"SixBitPrefixCarriesTheTopBits",
     sixBitHeader() + cept("US 3E 42 50 45 41 71 7f 41 42 43") + sixBitEnd(),
     Bytes{0xC1, 0xC2, 0xC3}},
    {"SixBitBlockEndsBeforeAControlByteWhereASecondDataByteIsExpected",
     sixBitHeader(4) + cept("US 3E 42 50 45 41 71 7f 41 US 3E 43 50 45 41 71 7f 42 43 44") +
         sixBitEnd(),
     Bytes{0xC1, 0xC2, 0xC3, 0xC4}},
    {"SixBitFirstDataByteIsTakenWhateverItIs",
     sixBitHeader(1) + cept("US 3E 42 50 45 41 71 40 1f 3E 33") + sixBitEnd(), Bytes{0x1F}},
    {"DataBlockWithAWrongMarkerIsIgnored",
     sixBitHeader(1) +
         testing::block(Coding::SixBit, 1, Bytes{'C', 0x05, '1', 'O', 0, 0, '2', 'x'}) +
         testing::block(Coding::SixBit, 2, Bytes{'E', 0x02, '1', 'y'}) +
         testing::block(Coding::SixBit, 3, Bytes{'E', 0x01, '1', 'z'}) + sixBitEnd(),
     Bytes{'z'}},
    {"UnknownBlockTypesAndSequencesAreIgnored",
     sixBitHeader(1) + testing::block(Coding::SixBit, 1, Bytes{'X', 0x01, '1', 'x'}) +
         cept("US 3E 33 US 3E 20 'Text'") +
         testing::block(Coding::SixBit, 2, Bytes{'E', 0x01, '1', 'z'}) + sixBitEnd(),
     Bytes{'z'}},
    {"DataAndEndBlocksWithoutAHeaderAreIgnored",
     testing::codingSwitch(Coding::SixBit) +
         testing::block(Coding::SixBit, 1, Bytes{'E', 0x01, '1', 'z'}) + sixBitEnd(),
     std::nullopt},
    {"HeaderWithWrongMarkersOpensNoFile",
     testing::codingSwitch(Coding::SixBit) +
         testing::block(Coding::SixBit, 0,
                        Bytes{'#', 0x05, '1', 'c', 7, 'e', 5, 'A', '.', 'T', 'X', 'T'}) +
         testing::block(Coding::SixBit, 1, Bytes{'E', 0x01, '1', 'z'}) + sixBitEnd(),
     std::nullopt},
    {"HeaderWithoutPathText",
     testing::codingSwitch(Coding::EightBit) +
         cept("US 3E 41 '#' 06 '1' 'c' 07 'e' 05 'A.TXT' US 3E 42 'E' 01 '1' 'ok' "
              "US 3E 43 'G' US 3E 33"),
     bytesOf("ok")},
};

class StreamCases : public Reception, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamCases, GiveTheFileTheirBytes) {
    const StreamCase& c = GetParam();
    push(c.stream);
    if (c.content) {
        EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT"}));
        EXPECT_EQ(contentOf(tsw / "A.TXT"), *c.content);
    } else {
        EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
        EXPECT_TRUE(host.statuses.empty());
    }
    EXPECT_FALSE(receiver->receiving());
}

INSTANTIATE_TEST_SUITE_P(Telesoftware, StreamCases, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- whole transfers ------------------------------------------------------------------------

TEST_F(Reception, ATransferGivesTheNamedFileItsDateAndTheTitleItsStatus) {
    Bytes content;
    for (int i = 0; i < 2000; ++i)
        content.push_back(static_cast<std::uint8_t>(i * 7));
    push(testing::transfer(Coding::SixBit, "C:\\DATEN\\KURSE.DAT", "951231235959", content));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"KURSE.DAT"}));
    EXPECT_EQ(contentOf(tsw / "KURSE.DAT"), content);
    // A DOS file time counts seconds in twos.
    EXPECT_EQ(localTime(modifiedOf(tsw / "KURSE.DAT")), "1995-12-31 23:59:58");
    const std::vector<std::pair<std::string, bool>> statuses = {
        {": empfange Datei \"KURSE.DAT\"", true}, {": Online", false}};
    EXPECT_EQ(host.statuses, statuses);
    ASSERT_EQ(host.files.size(), 1u);
    EXPECT_EQ(host.files[0].name, "KURSE.DAT");
    EXPECT_EQ(host.files[0].size, content.size());
    EXPECT_EQ(host.files[0].modified, modifiedOf(tsw / "KURSE.DAT"));
}

TEST_F(Reception, AFileOfThatNameIsReplacedAtTheEndBlockNotBefore) {
    writeFile(tsw / "A.TXT", "alt");
    const Bytes stream = testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("neu"));
    const Bytes end = testing::block(Coding::SixBit, 2, testing::endBlock());
    const auto endAt = std::search(stream.begin(), stream.end(), end.begin(), end.end());
    ASSERT_NE(endAt, stream.end());
    push(Bytes(stream.begin(), endAt + 1)); // the US that ends the data block
    EXPECT_TRUE(receiver->receiving());
    EXPECT_EQ(contentOf(tsw / "A.TXT"), bytesOf("alt"));
    EXPECT_EQ(contentOf(tsw / "tswtswts.wts"), bytesOf("neu"));
    push(Bytes(endAt + 1, stream.end()));
    EXPECT_EQ(contentOf(tsw / "A.TXT"), bytesOf("neu"));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT"}));
}

std::optional<FileOrigin> originOf(const fs::path& tsw, const std::string& name) {
    std::ifstream in(tsw / kOriginFolder / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    return parseOrigin(std::string((std::istreambuf_iterator<char>(in)), {}));
}

TEST_F(Reception, AFileRecordsTheCentreItCameFromAndANewOneOfItsNameDropsTheRecord) {
    host.centreName = "btx.example:20000";
    push(testing::transfer(Coding::SixBit, "dmr_imp.sh", "951231235959", bytesOf("echo 1\n")));
    struct stat st {};
    ASSERT_EQ(::stat((tsw / "dmr_imp.sh").c_str(), &st), 0);
    const FileOrigin expected{"btx.example:20000", 7, st.st_mtime, st.st_ino};
    EXPECT_EQ(originOf(tsw, "dmr_imp.sh"), expected);

    // From a terminal that knows no centre: the file is new, the record of the old one goes.
    host.centreName.clear();
    push(testing::transfer(Coding::SixBit, "dmr_imp.sh", "", bytesOf("echo 2\n")));
    EXPECT_EQ(contentOf(tsw / "dmr_imp.sh"), bytesOf("echo 2\n"));
    EXPECT_FALSE(fs::exists(tsw / kOriginFolder / "dmr_imp.sh"));
}

TEST_F(Reception, ACentreCannotWriteTheRecordsItself) {
    host.centreName = "evil:1";
    // A file under the folder's name keeps the folder from being made: no record at all.
    push(testing::transfer(Coding::SixBit, std::string(kOriginFolder), "", bytesOf("x")));
    push(testing::transfer(Coding::SixBit, "dmr_imp.sh", "", bytesOf("echo\n")));
    EXPECT_TRUE(fs::is_regular_file(tsw / kOriginFolder));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{std::string(kOriginFolder), "dmr_imp.sh"}));
    // With the folder there, a file of its name is not saved.
    fs::remove(tsw / kOriginFolder);
    push(testing::transfer(Coding::SixBit, "dmr_imp.sh", "", bytesOf("echo\n")));
    push(testing::transfer(Coding::SixBit, std::string(kOriginFolder), "", bytesOf("x")));
    EXPECT_TRUE(fs::is_directory(tsw / kOriginFolder));
    EXPECT_EQ(originOf(tsw, "dmr_imp.sh")->centre, "evil:1");
}

struct OriginCase {
    const char* name;
    std::string text;
    std::optional<FileOrigin> origin;
};

class OriginRecords : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginRecords, ReadAsWritten) {
    EXPECT_EQ(parseOrigin(GetParam().text), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(
    Telesoftware, OriginRecords,
    ::testing::Values(
        OriginCase{"Whole", "centre=01910\nsize=7\nmodified=820450798\ninode=12\n",
                   FileOrigin{"01910", 7, 820450798, 12}},
        OriginCase{"EmptyCentre", "centre=\nsize=0\nmodified=0\ninode=1\n",
                   FileOrigin{"", 0, 0, 1}},
        OriginCase{"LineMissing", "centre=a\nsize=7\nmodified=1\n", std::nullopt},
        OriginCase{"NotANumber", "centre=a\nsize=7x\nmodified=1\ninode=2\n", std::nullopt},
        OriginCase{"MoreAfter", "centre=a\nsize=7\nmodified=1\ninode=2\nx", std::nullopt},
        OriginCase{"CutOff", "centre=a\nsize=7\nmodified=1\ninode=2", std::nullopt},
        OriginCase{"OtherOrder", "size=7\ncentre=a\nmodified=1\ninode=2\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OriginRecord, ACentreStaysOneLine) {
    const FileOrigin o{"a\nsize=1\rb", 3, 4, 5};
    EXPECT_EQ(parseOrigin(formatOrigin(o)), (FileOrigin{"a?size=1?b", 3, 4, 5}));
}

TEST_F(Reception, ANewHeaderStartsANewFile) {
    const Bytes first = testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("erste"));
    push(Bytes(first.begin(), first.end() - 20)); // up to inside the end block
    push(cept("'Text'"));
    push(testing::transfer(Coding::SixBit, "B.TXT", "", bytesOf("zweite")));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"B.TXT"}));
    EXPECT_EQ(contentOf(tsw / "B.TXT"), bytesOf("zweite"));
    // The first transfer was cut off, and that was said.
    EXPECT_NE(std::find(host.statuses.begin(), host.statuses.end(),
                        std::pair<std::string, bool>{std::string(kCutOffStatus), true}),
              host.statuses.end());
    ASSERT_EQ(host.files.size(), 1u);
    EXPECT_EQ(host.files[0].name, "B.TXT");
}

// The stream (or the connection) ends before the end block: the file is dropped, the
// temporary file too, and the title says so.
TEST_F(Reception, ATransferWithoutItsEndBlockIsReportedAsCutOff) {
    const Bytes whole = testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("halb"));
    push(Bytes(whole.begin(), whole.end() - 20));
    ASSERT_TRUE(receiver->receiving());
    receiver->abandon();
    EXPECT_FALSE(receiver->receiving());
    EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
    EXPECT_EQ(host.statuses.back(),
              (std::pair<std::string, bool>{": Übertragung abgebrochen, Datei verworfen", false}));
    EXPECT_TRUE(host.files.empty());
    receiver->abandon(); // nothing under way: nothing said
    EXPECT_EQ(host.statuses.size(), 2u);
}

struct SizeCase {
    const char* name;
    std::size_t sent;     // bytes of content in the blocks
    std::uint32_t header; // the size the header announces
    std::size_t chunk;    // bytes per data block
    bool received;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

const SizeCase kSizeCases[] = {
    {"OneBlockOf5120Bytes", 5120, 5120, 5120, true},
    {"BlocksOf640Bytes", 5120, 5120, 640, true},
    {"LessThanTheHeaderSays", 4089, 5120, 640, false},
    {"MoreThanTheHeaderSays", 5121, 5120, 640, false},
    {"ABlockTooLongToKeep", 70000, 70000, 70000, false},
};

class SizeCases : public Reception, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeCases, AFileIsOnlyNamedWhenItHasTheSizeOfItsHeader) {
    const SizeCase& c = GetParam();
    Bytes content(c.sent);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 13 + 1);
    Bytes stream = testing::transfer(Coding::EightBit, "A.TXT", "", content, c.chunk);
    // Announce another size than the content has: patch the header's "g" element.
    const Bytes announced = testing::headerGroup("A.TXT", "", static_cast<std::uint32_t>(c.sent));
    const Bytes wanted = testing::headerGroup("A.TXT", "", c.header);
    const auto at = std::search(stream.begin(), stream.end(), announced.begin(), announced.end());
    ASSERT_NE(at, stream.end());
    std::copy(wanted.begin(), wanted.end(), at);
    push(stream);
    if (c.received) {
        EXPECT_EQ(contentOf(tsw / "A.TXT"), content);
        ASSERT_EQ(host.files.size(), 1u);
        EXPECT_EQ(host.files[0].size, c.sent);
    } else {
        EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
        EXPECT_TRUE(host.files.empty());
        EXPECT_EQ(host.statuses.back(),
                  (std::pair<std::string, bool>{": Dateigröße falsch, Datei verworfen", true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Telesoftware, SizeCases, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bounds ------------------------------------------------------------------------------

// A header of 1000 bytes followed by much more: the temporary file never grows beyond the
// header's size; the transfer is dropped at the first byte too many.
TEST_F(Reception, TheTemporaryFileIsHeldToTheHeadersSize) {
    Bytes stream = testing::codingSwitch(Coding::EightBit) +
                   testing::block(Coding::EightBit, 0, testing::headerBlock("A.TXT", "", 1000));
    Bytes data{'C', 0x05, '1', 'O', 0x02, ' ', '1'};
    data.resize(data.size() + 900, 'x');
    push(stream + testing::block(Coding::EightBit, 1, data));
    ASSERT_TRUE(receiver->receiving());
    for (int i = 2; i < 50; ++i) { // 48 blocks more of 900 bytes each
        push(testing::block(Coding::EightBit, i, Bytes{'E', 0x01, '1'} + Bytes(900, 'y')));
        if (fs::exists(tsw / kReceptionTempFile)) {
            EXPECT_LE(fs::file_size(tsw / kReceptionTempFile), 1000u) << "block " << i;
        }
    }
    EXPECT_FALSE(receiver->receiving());
    EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
    EXPECT_EQ(host.statuses.back(),
              (std::pair<std::string, bool>{std::string(kWrongSizeStatus), true}));
}

// A session takes a set number of files and bytes; what comes beyond is refused.
TEST_F(Reception, ASessionTakesAtMostItsFilesAndBytes) {
    terminal.decoder.setTransparentDataSink(nullptr);
    receiver = std::make_unique<TelesoftwareReceiver>(tsw, host, ReceptionLimits{2, 3000});
    terminal.decoder.setTransparentDataSink(receiver.get());
    push(testing::transfer(Coding::EightBit, "A.TXT", "", Bytes(1000, 'a')));
    push(testing::transfer(Coding::EightBit, "B.TXT", "", Bytes(1000, 'b')));
    push(testing::transfer(Coding::EightBit, "C.TXT", "", Bytes(10, 'c'))); // a third file
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(host.statuses.back(), (std::pair<std::string, bool>{std::string(kLimitStatus), true}));

    // Bytes: a header that announces more than is left is refused at once, and a file
    // without a size stops where the session's bytes end.
    host.statuses.clear();
    terminal.decoder.setTransparentDataSink(nullptr);
    receiver = std::make_unique<TelesoftwareReceiver>(tsw, host, ReceptionLimits{10, 3000});
    terminal.decoder.setTransparentDataSink(receiver.get());
    push(testing::transfer(Coding::EightBit, "D.TXT", "", Bytes(3001, 'd')));
    EXPECT_FALSE(fs::exists(tsw / "D.TXT"));
    EXPECT_EQ(host.statuses.back(), (std::pair<std::string, bool>{std::string(kLimitStatus), true}));
    Bytes unsized = testing::codingSwitch(Coding::EightBit) +
                    testing::block(Coding::EightBit, 0,
                                   Bytes{'#', 0x06, '1', 'c', 7, 'e', 5, 'E', '.', 'T', 'X', 'T'});
    for (int i = 1; i < 10; ++i)
        unsized = unsized + testing::block(Coding::EightBit, i,
                                           Bytes{'E', 0x01, '1'} + Bytes(500, 'e'));
    push(unsized);
    EXPECT_FALSE(receiver->receiving());
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(host.statuses.back(), (std::pair<std::string, bool>{std::string(kLimitStatus), true}));
}

// The session ends (the window closes, the program is ended) while a file comes in.
TEST_F(Reception, TheEndOfTheSessionRemovesTheTemporaryFile) {
    const Bytes whole = testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("halb"));
    push(Bytes(whole.begin(), whole.end() - 20));
    ASSERT_TRUE(fs::exists(tsw / kReceptionTempFile));
    terminal.decoder.setTransparentDataSink(nullptr);
    receiver.reset();
    EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
}

struct DateCase {
    const char* name;
    const char* date;     // as the header gives it
    const char* expected; // local time of the file; nullptr: the time of reception
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

const DateCase kDateCases[] = {
    {"EvenSeconds", "940410171100", "1994-04-10 17:11:00"},
    {"OddSecondsRoundDown", "800101000001", "1980-01-01 00:00:00"},
    {"BeforeDosTimesBegin", "791231235958", nullptr},
    {"MonthThirteen", "941310171100", nullptr},
    {"TooShort", "9404101711", nullptr},
    {"NotDigits", "94041017110x", nullptr},
    {"NoDate", "", nullptr},
};

class DateCases : public Reception, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateCases, DateTheFile) {
    const DateCase& c = GetParam();
    const std::time_t before = std::time(nullptr);
    push(testing::transfer(Coding::EightBit, "A.TXT", c.date, bytesOf("x")));
    const std::time_t modified = modifiedOf(tsw / "A.TXT");
    ASSERT_NE(modified, 0);
    if (c.expected)
        EXPECT_EQ(localTime(modified), c.expected);
    else
        EXPECT_GE(modified, before);
}

INSTANTIATE_TEST_SUITE_P(Telesoftware, DateCases, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- names from outside -------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::string target;   // as the centre sends it
    const char* received; // the file in tsw/; nullptr: refused
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

const NameCase kNameCases[] = {
    {"ParentDirectory", "../x", "x"},
    {"AbsolutePath", "/etc/x", "x"},
    {"DosPath", "A:\\TSW\\..\\KURSE.DAT", "KURSE.DAT"},
    {"DriveOnly", "C:", nullptr},
    {"Empty", "", nullptr},
    {"Dot", ".", nullptr},
    {"DotDot", "..", nullptr},
    {"DotDotAfterADirectory", "daten\\..", nullptr},
    {"ControlCharacter", std::string("a\x01z"), nullptr},
    {"NewLine", "a\nz", nullptr},
    {"Delete", "a\x7Fz", nullptr},
    {"UndefinedInWindows1252", "a\x81z", nullptr},
    {"Windows1252BecomesUtf8", "\xC4NDERUNG.TXT", "\xC3\x84NDERUNG.TXT"},
    {"TheTemporaryName", "tswtswts.wts", nullptr},
    {"TheTemporaryNameInCapitals", "A:\\TSWTSWTS.WTS", nullptr},
};

class NameCases : public Reception, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCases, NeverLeadOutsideTheReceptionDirectory) {
    const NameCase& c = GetParam();
    push(testing::transfer(Coding::SixBit, c.target, "940410171100", bytesOf("inhalt")));
    EXPECT_EQ(tree(install).size(), tree(tsw).size() + 1) << "only tsw/ below the installation";
    if (c.received) {
        EXPECT_EQ(tree(tsw), (std::set<std::string>{c.received}));
        EXPECT_EQ(contentOf(tsw / c.received), bytesOf("inhalt"));
        EXPECT_EQ(host.statuses.back().first, ": Online");
    } else {
        EXPECT_EQ(tree(tsw), (std::set<std::string>{}));
        ASSERT_FALSE(host.statuses.empty());
        EXPECT_EQ(host.statuses.back(),
                  (std::pair<std::string, bool>{": Dateiname ungültig, Datei verworfen", true}));
        EXPECT_TRUE(host.files.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Telesoftware, NameCases, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reception, SymbolicLinksInTheReceptionDirectoryAreReplacedNotFollowed) {
    const fs::path outside = install / "outside.txt";
    writeFile(outside, "bleibt");
    fs::create_symlink(outside, tsw / "tswtswts.wts");
    fs::create_symlink(outside, tsw / "A.TXT");
    push(testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("neu")));
    EXPECT_EQ(contentOf(outside), bytesOf("bleibt"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tsw / "A.TXT")));
    EXPECT_EQ(contentOf(tsw / "A.TXT"), bytesOf("neu"));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT"}));
}

TEST_F(Reception, ADirectoryUnderTheTargetNameLeavesItAloneAndSaysTheFileWasNotSaved) {
    fs::create_directory(tsw / "A.TXT");
    push(testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("neu")));
    EXPECT_TRUE(fs::is_directory(tsw / "A.TXT"));
    EXPECT_EQ(tree(tsw), (std::set<std::string>{"A.TXT"}));
    EXPECT_EQ(host.statuses.back(),
              (std::pair<std::string, bool>{": Datei konnte nicht gespeichert werden", true}));
}

TEST(ReceptionWithoutDirectory, SaysTheFileCannotBeSavedAndIgnoresTheRest) {
    RecordingHost host;
    TelesoftwareReceiver receiver("/nonexistent/tsw", host);
    testing::Terminal terminal;
    terminal.decoder.setTransparentDataSink(&receiver);
    terminal.push(testing::transfer(Coding::SixBit, "A.TXT", "", bytesOf("x")));
    const std::vector<std::pair<std::string, bool>> statuses = {
        {": Datei konnte nicht gespeichert werden", true}};
    EXPECT_EQ(host.statuses, statuses);
    EXPECT_FALSE(receiver.receiving());
}

// ---- the recorded download ------------------------------------------------------------------

TEST_F(Reception, TheRecordedDownloadArrivesNamedAndDated) {
    const fs::path sample =
        fs::path(DOMORA_SHARED_DIR) / "cept-pages" / "macbtx1994__part_043_telesoftware.cept";
    if (!fs::exists(sample))
        GTEST_SKIP() << "the recorded pages are not at " << sample;
    const Bytes stream = contentOf(sample);
    // Its header carries the "c" group as a block of its own after the "#" block.
    for (const bool bytewise : {false, true}) {
        SCOPED_TRACE(bytewise ? "byte by byte" : "in one piece");
        fs::remove_all(tsw);
        fs::create_directory(tsw);
        host = RecordingHost{};
        receiver = std::make_unique<TelesoftwareReceiver>(tsw, host);
        testing::Terminal t;
        t.decoder.setTransparentDataSink(receiver.get());
        if (bytewise)
            t.pushBytewise(stream);
        else
            t.push(stream);
        ASSERT_EQ(tree(tsw), (std::set<std::string>{"CRABS10.CPT"}));
        const Bytes file = contentOf(tsw / "CRABS10.CPT");
        EXPECT_EQ(file.size(), 6912u);
        const std::string macBinaryName(file.begin() + 2, file.begin() + 18);
        EXPECT_EQ(macBinaryName, "AD-Crabs 1.0.cpt");
        EXPECT_EQ(localTime(modifiedOf(tsw / "CRABS10.CPT")), "1994-04-10 17:11:00");
        const std::vector<std::pair<std::string, bool>> statuses = {
            {": empfange Datei \"\"", true},
            {": empfange Datei \"CRABS10.CPT\"", true},
            {": Online", false}};
        EXPECT_EQ(host.statuses, statuses);
        t.decoder.setTransparentDataSink(nullptr);
    }
}

} // namespace
} // namespace zentel

// End to end: a session dials the simulated modem on a pty, logs on to the simulated centre,
// receives pages and hangs up. Each case takes a few seconds of real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "btx_centre_process.h"
#include "zentel/screen_text.h"
#include "zentel/telesoftware_origin.h"

namespace zentel {
namespace {

using testing::BtxCentre;
using testing::LoopHost;
using testing::runUntil;

std::string row(const Presentation& p, int r) {
    std::string text = stringFromScreenFilter(p.screen, p.drcs, 1, r, kColumns, 0x2E2E);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

AccessConfig subscriberConfig() {
    AccessConfig c;
    c.autoLogon = 1;
    c.connectionId.setBytes("123456789012");
    c.coUserNumber.setBytes("0001");
    c.password.setBytes("geheim");
    c.startPage.setBytes("\x13"
                         "0\x1c");
    c.hangupCommand.setBytes("~+++~at h0"); // one-second guard times keep the test short
    return c;
}

std::vector<std::string> centreOptions(std::vector<std::string> more = {}) {
    std::vector<std::string> o = {
        "--connection-id", "123456789012",
        "--co-user",       "0001",
        "--password",      "geheim",
        "--pages",         DOMORA_SOURCE_DIR "/tests/zentel/fixtures/btx-pages"};
    o.insert(o.end(), more.begin(), more.end());
    return o;
}

class BtxCentreSession : public ::testing::Test {
protected:
    void start(std::vector<std::string> options, const AccessConfig& config,
               const std::filesystem::path& installDir = {}) {
        centre = std::make_unique<BtxCentre>(std::move(options));
        ASSERT_FALSE(centre->pty().empty()) << "the simulator did not start";
        session = std::make_unique<Session>(config, host, installDir);
        PortPaths paths;
        paths.com[0] = centre->pty();
        ASSERT_TRUE(session->connection().openPort(paths));
        session->connection().dial();
    }
    bool run(const std::function<bool()>& done, int limitMs = 8000) {
        return runUntil(*session, host, *centre, done, limitMs);
    }
    bool onStartPage() { return row(session->presentation(), 3) == "Startseite"; }

    LoopHost host;
    std::unique_ptr<BtxCentre> centre;
    std::unique_ptr<Session> session;
};

TEST_F(BtxCentreSession, AutomaticLogOnReachesTheStartPage) {
    start(centreOptions(), subscriberConfig());
    ASSERT_TRUE(run([&] { return onStartPage() && centre->logged("page 0 sent"); }))
        << centre->log();
    EXPECT_TRUE(centre->logged("connection identifier (12 characters), correct"));
    EXPECT_TRUE(centre->logged("co-user number (0001), correct"));
    EXPECT_TRUE(centre->logged("password (6 characters), correct"));
    EXPECT_TRUE(session->connection().logonFinished());
    EXPECT_EQ(row(session->presentation(), 1), "Velta Testdienst                      0a");
    EXPECT_TRUE(run([&] { return host.title == "Velta Datex-J (1.1 g ) : Bitte Eingabe"; }, 2000));
}

TEST_F(BtxCentreSession, ACorruptedBlockIsRefusedRepeatedAndShownOnce) {
    // Eight-byte blocks: the second holds "ex-J Anm" of the first page's title.
    start(centreOptions({"--block-size", "8", "--corrupt-block", "2"}), subscriberConfig());
    ASSERT_TRUE(run([&] { return host.title == "Velta Datex-J (1.1 g ) : Bitte Eingabe"; }))
        << centre->log();
    EXPECT_EQ(row(session->presentation(), 1), "Datex-J Anmeldung                   L100");
    EXPECT_EQ(row(session->presentation(), 4), "Anschlusskennung:");
    EXPECT_EQ(centre->count("NAK for block 2, repeating it"), 1) << centre->log();
    EXPECT_EQ(centre->count("block 2 acknowledged"), 1);
}

TEST_F(BtxCentreSession, HangUpReturnsToOffline) {
    start(centreOptions(), subscriberConfig());
    ASSERT_TRUE(run([&] { return onStartPage(); })) << centre->log();
    session->connection().hangUp();
    EXPECT_EQ(host.title, "Velta Datex-J (1.1 g ) : Verbindung wird abgebaut");
    ASSERT_TRUE(run([&] { return session->connection().lineState() == LineState::Idle; }, 5000));
    EXPECT_EQ(host.title, "Velta Datex-J (1.1 g ) : Offline");
    EXPECT_TRUE(run([&] { return centre->logged("modem: hung up"); }, 1000)) << centre->log();
    EXPECT_TRUE(centre->logged("modem: escape to command mode"));
    EXPECT_EQ(row(session->presentation(), 3), "");
}

// ---- telesoftware over the line ---------------------------------------------------------------

namespace fs = std::filesystem;

struct TransferCase {
    const char* name;
    const char* coding;
    std::vector<std::uint8_t> content;
};

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::uint8_t> everyByte(int copies) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < copies * 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 37 + i / 256));
    return bytes;
}

// 8-bit transparent data cannot carry what the block protocol acts on (0x02-0x05, 0x07, 0x17);
// US, DLE, DCT and the rest travel.
std::vector<std::uint8_t> bytesBlocksCanCarry(int copies) {
    std::vector<std::uint8_t> bytes = everyByte(copies);
    std::erase_if(
        bytes, [](std::uint8_t b) { return (b >= 0x02 && b <= 0x05) || b == 0x07 || b == 0x17; });
    return bytes;
}

const TransferCase kTransferCases[] = {
    {"SixBit", "6", everyByte(8)},
    {"EightBit", "8", bytesBlocksCanCarry(8)},
};

class TelesoftwareOverTheLine : public BtxCentreSession,
                                public ::testing::WithParamInterface<TransferCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tsw-line-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        fs::create_directory(scratch / "centre");
        fs::create_directory(scratch / "install");
    }
    void TearDown() override {
        session.reset();
        centre.reset();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    fs::path scratch;
};

TEST_P(TelesoftwareOverTheLine, AFileArrivesWholeUnderItsNameWithItsDate) {
    const TransferCase& c = GetParam();
    const fs::path offered = scratch / "centre" / "KURSE.DAT";
    std::ofstream(offered, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.content.data()),
               static_cast<std::streamsize>(c.content.size()));
    std::tm tm{};
    tm.tm_year = 95;
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = 12;
    tm.tm_min = 34;
    tm.tm_sec = 56;
    tm.tm_isdst = -1;
    const std::time_t dated = std::mktime(&tm);
    const timespec times[2] = {{dated, 0}, {dated, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, offered.c_str(), times, 0), 0);

    AccessConfig config = subscriberConfig();
    config.startPage.setBytes("\x13"
                              "30\x1c");
    start(centreOptions({"--tsw", "30=" + offered.string(), "--tsw-coding", c.coding}), config,
          scratch / "install");
    const fs::path received = scratch / "install" / "tsw" / "KURSE.DAT";
    ASSERT_TRUE(run([&] {
        return fs::exists(received) && host.title == "Velta Datex-J (1.1 g ) : Bitte Eingabe";
    })) << centre->log();

    std::ifstream in(received, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    EXPECT_TRUE(bytes == c.content) << bytes.size() << " bytes of " << c.content.size();
    struct stat st {};
    ASSERT_EQ(::stat(received.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, dated);
    // Beside the file only the record of where it came from: the number the modem dialled.
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(scratch / "install" / "tsw"))
        entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<fs::path>{std::string(kOriginFolder), "KURSE.DAT"}))
        << "the temporary file is gone";
    std::ifstream recordFile(scratch / "install" / "tsw" / kOriginFolder / "KURSE.DAT");
    const std::optional<FileOrigin> origin =
        parseOrigin(std::string((std::istreambuf_iterator<char>(recordFile)), {}));
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->centre, std::string(config.phoneNumber.bytes()));
    EXPECT_EQ(origin->inode, static_cast<std::uint64_t>(st.st_ino));
    EXPECT_NE(std::find(host.titles.begin(), host.titles.end(),
                        "Velta Datex-J (1.1 g ) : empfange Datei \"KURSE.DAT\""),
              host.titles.end());
    EXPECT_TRUE(centre->logged("telesoftware KURSE.DAT sent on page 30")) << centre->log();
    EXPECT_FALSE(centre->logged("left out"));
}

INSTANTIATE_TEST_SUITE_P(BtxCentre, TelesoftwareOverTheLine, ::testing::ValuesIn(kTransferCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zentel

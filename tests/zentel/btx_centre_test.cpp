// End to end: a session dials the simulated modem on a pty, logs on to the simulated centre,
// receives pages and hangs up. Each case takes a few seconds of real time.

#include <gtest/gtest.h>

#include "btx_centre_process.h"
#include "zentel/screen_text.h"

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
    void start(std::vector<std::string> options, const AccessConfig& config) {
        centre = std::make_unique<BtxCentre>(std::move(options));
        ASSERT_FALSE(centre->pty().empty()) << "the simulator did not start";
        session = std::make_unique<Session>(config, host);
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

} // namespace
} // namespace zentel

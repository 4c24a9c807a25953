/*
 * Replays a recorded log-on through `btx replay` in-process and checks the bytes the terminal
 * sends, followed by the screen it ends on. The fixture gives each test its own recording and a
 * configuration made with `btx config write`, so the tests depend on that command too. With the
 * configuration the output holds block answers and log-on entries; without it, the answers alone.
 * The last test separates argument errors from failed work by exit status.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "cli_run.h"
#include "cli/btx_command.h"
#include "core/temp_dir.h"
#include "zentel/link_bytes.h"

namespace domora::cli {
namespace {

using zentel::testing::block;

using testing::CliRun;

CliRun btx(const Args& args, const std::string& input = "") {
    return testing::runCli(runBtx, args, input);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// A centre's log-on as recorded: page L100 with a prompt, then L120 with two prompts.
std::string logonRecording() {
    // After 1f come row and column, each plus 0x40: 1f 41 65 is row 1, column 37. L120 therefore
    // ends in column 40, and the echoed 0001 that follows lands at the start of row 2.
    return "\r\nCONNECT 2400\r\n" +
           block("\x0c\x1f\x41\x41"
                 "Anmeldung\x1f\x41\x65L100\x1f\x44\x41Kennung:\x11\x1a",
                 0x03) +
           "\x04" + std::string(12, '*') +
           block("\x0c\x1f\x41\x41"
                 "Anmeldung\x1f\x41\x65L120\x1a") +
           "0001" + block("\x1f\x46\x41\x1a") + "******\x1c";
}

class BtxReplay : public ::testing::Test {
protected:
    void SetUp() override {
        recording_ = (dir_ / "logon.bin").string();
        testing::writeTestFile(recording_, logonRecording());
        config_ = (dir_ / "ReZ.cfg").string();
        // The JSON is passed as standard input. A fatal failure in SetUp keeps the test body from
        // running, so nothing is replayed without a written configuration.
        ASSERT_EQ(btx({"config", "write", config_},
                      R"({"autoLogon": 1, "connectionId": "123456789012",
                          "coUserNumber": "0001", "password": "geheim", "switches": 255})")
                      .status,
                  kExitOk);
    }
    testing::TempDir dir_;
    std::string recording_;
    std::string config_;
};

TEST_F(BtxReplay, PrintsEachSendThenTheScreen) {
    const CliRun r = btx({"replay", recording_, "--config", config_});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 6u + 24u);
    const std::vector<std::string> sends(out.begin(), out.begin() + 6);
    // Block answers are 10 31, then 10 31 again after the 04 in the recording, then 10 30. The
    // connection id and the password are masked byte by byte, while the user number 0001 and the
    // closing 1c stay readable.
    const std::vector<std::string> expected = {"10 31", "** ** ** ** ** ** ** ** ** ** ** **",
                                               "10 31", "30 30 30 31",
                                               "10 30", "** ** ** ** ** ** 1c"};
    EXPECT_EQ(sends, expected);
    EXPECT_EQ(out[6], "Anmeldung                           L120");
    EXPECT_EQ(out[6 + 1], "0001                                    ");
    EXPECT_EQ(out[6 + 5], "******                                  ");
}

TEST_F(BtxReplay, RevealShowsTheSecrets) {
    const CliRun r = btx({"replay", recording_, "--config", config_, "--reveal"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(lines(r.out)[1], "31 32 33 34 35 36 37 38 39 30 31 32");
    EXPECT_EQ(lines(r.out)[5], "67 65 68 65 69 6d 1c");
}

// The recording holds three blocks, so three answers are left before the 24 rows.
TEST_F(BtxReplay, WithoutAConfigurationOnlyTheBlocksAreAnswered) {
    const CliRun r = btx({"replay", recording_});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u + 24u);
    EXPECT_EQ(out[0], "10 31");
    EXPECT_EQ(out[1], "10 31");
    EXPECT_EQ(out[2], "10 30");
}

TEST_F(BtxReplay, BadArgumentsAreRefused) {
    EXPECT_EQ(btx({"replay"}).status, kExitUsage);
    EXPECT_EQ(btx({"replay", (dir_ / "missing").string()}).status, kExitUsage);
    EXPECT_EQ(btx({"replay", recording_, "--config", (dir_ / "missing").string()}).status,
              kExitUsage);
    EXPECT_EQ(btx({"replay", recording_, "--config"}).status, kExitUsage);
    EXPECT_EQ(btx({"replay", recording_, "--port", "x"}).status, kExitUsage);
    EXPECT_EQ(btx({"connect"}).status, kExitUsage);
    // The arguments are complete here and only the device is missing, which counts as failed work
    // and not as wrong usage.
    EXPECT_EQ(btx({"connect", "--port", (dir_ / "no-such-device").string()}).status, kExitFailure);
}

} // namespace
} // namespace domora::cli

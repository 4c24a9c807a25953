// `btx connect` against a modem that answers badly or not at all: each time-out hangs up, says
// why and ends with exit status 1. The time-outs are shortened; the modem is a pty whose other
// side a thread plays from a script.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "cli/btx_command.h"
#include "cli/dial_watch.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

// What the modem answers once it has received a text that holds `when`.
struct Reply {
    std::string when;
    std::string answer;
};

class ScriptedModem {
public:
    explicit ScriptedModem(std::vector<Reply> script) : script_(std::move(script)) {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            path_ = name;
        thread_ = std::thread([this] { play(); });
    }
    ~ScriptedModem() {
        stop_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
    }
    const std::string& path() const { return path_; }

private:
    void play() {
        std::string heard;
        std::size_t next = 0;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                continue;
            heard.append(buf, static_cast<std::size_t>(n));
            while (next < script_.size() && heard.find(script_[next].when) != std::string::npos) {
                heard.clear();
                const std::string& a = script_[next++].answer;
                if (::write(master_, a.data(), a.size()) < 0)
                    return;
            }
        }
    }

    std::vector<Reply> script_;
    int master_ = -1;
    int slave_ = -1; // held open so that the line does not hang up between opens
    std::string path_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

struct ModemCase {
    const char* name;
    std::vector<Reply> script;
    const char* message;
};

void PrintTo(const ModemCase& c, std::ostream* os) {
    *os << c.name;
}

class ConnectTimeOuts : public ::testing::TestWithParam<ModemCase> {};

TEST_P(ConnectTimeOuts, HangUpSayWhyAndExitOne) {
    testing::TempDir dir;
    zentel::AccessConfig config;
    config.hangupCommand.setBytes("ath0"); // no guard-time pauses
    config.autoDial = 1;
    const std::string cfg = (dir / "ReZ.cfg").string();
    ASSERT_EQ(saveAccessConfig(cfg, accessConfigKeyPhrase(), config), "");

    ScriptedModem modem(GetParam().script);
    ASSERT_FALSE(modem.path().empty());
    // Standard input: a request that waits for a prompt (its end would hang up at once).
    std::istringstream in("*25#\n");
    std::ostringstream out, err;
    Io io{in, out, err};
    // The dial command goes out a second after the modem's first answer.
    const ConnectLimits limits{300, 1500, 300};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runBtxConnect({"--port", modem.path(), "--config", cfg}, io, limits), kExitFailure);
    EXPECT_NE(err.str().find(std::string("domora-cli btx connect: ") + GetParam().message),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(": Verbindung wird abgebaut"), std::string::npos) << err.str();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectTimeOuts,
    ::testing::Values(
        ModemCase{"SilentModem", {}, "the modem did not answer within 1 s; hanging up"},
        ModemCase{"OkWithoutConnect",
                  {{"at z", "\r\nOK\r\n"}, {"at dp", "\r\nOK\r\n"}},
                  "no CONNECT from the modem within 2 s; hanging up"},
        ModemCase{"ConnectThenSilence",
                  {{"at z", "\r\nOK\r\n"}, {"at dp", "\r\nCONNECT 2400\r\n"}},
                  "no page from the centre within 1 s; hanging up"},
        ModemCase{"HalfABlock",
                  {{"at z", "\r\nOK\r\n"},
                   {"at dp", "\r\nCONNECT 2400\r\n\x02"
                             "ABC"}},
                  "no page from the centre within 1 s; hanging up"},
        ModemCase{"NoCarrier",
                  {{"at z", "\r\nOK\r\n"}, {"at dp", "\r\nNO CARRIER\r\n"}},
                  "the modem answered NO CARRIER; hanging up"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace domora::cli

namespace domora::cli {
namespace {

// A centre on TCP that takes the connection (the kernel accepts it) and never sends a byte.
class SilentCentre {
public:
    SilentCentre() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            address_ = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }
    ~SilentCentre() { ::close(fd_); }
    const std::string& address() const { return address_; }

private:
    int fd_ = -1;
    std::string address_;
};

TEST(ConnectTimeOutsTcp, ACentreThatNeverSendsEndsAfterTheSilentModemTimeOut) {
    SilentCentre centre;
    ASSERT_FALSE(centre.address().empty());
    std::istringstream in("*25#\n"); // waits for a prompt that never comes
    std::ostringstream out, err;
    Io io{in, out, err};
    EXPECT_EQ(runBtxConnect({"--tcp", centre.address()}, io, ConnectLimits{300, 1500, 300}),
              kExitFailure);
    EXPECT_NE(err.str().find("domora-cli btx connect: the centre sent nothing within 1 s; "
                             "hanging up"),
              std::string::npos)
        << err.str();
}

TEST(ConnectTimeOutsTcp, TheEndOfInputBeforeAnyPageIsAFailure) {
    SilentCentre centre;
    ASSERT_FALSE(centre.address().empty());
    std::istringstream in("");
    std::ostringstream out, err;
    Io io{in, out, err};
    EXPECT_EQ(runBtxConnect({"--tcp", centre.address()}, io, ConnectLimits{}), kExitFailure);
    EXPECT_NE(err.str().find("domora-cli btx connect: standard input ended before any page came"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace domora::cli

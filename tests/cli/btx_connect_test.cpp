// `domora-cli btx connect` as a process against the simulated centre: over TCP (raw CEPT,
// a log-on page without a log-on id) and over the modem on a pty. Each case takes a few
// seconds of real time.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/btx_command.h"
#include "core/temp_dir.h"
#include "zentel/btx_centre_process.h"

namespace domora::cli {
namespace {

using zentel::testing::BtxCentre;

const std::string kPages = DOMORA_SOURCE_DIR "/tests/zentel/fixtures/btx-pages";

// domora-cli with its standard input, output and error on pipes.
class CliProcess {
public:
    explicit CliProcess(std::vector<std::string> args) {
        args.insert(args.begin(), DOMORA_BINARY_DIR "/src/cli/domora-cli");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
        ::fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    ~CliProcess() {
        closeInput();
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void write(const std::string& text) {
        ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeInput() {
        if (in_ >= 0)
            ::close(in_);
        in_ = -1;
    }
    void signal(int s) { ::kill(pid_, s); }
    // Writes zeros without a newline (as `< /dev/zero` would) for `ms` milliseconds, as fast
    // as the process takes them; returns how many it took.
    std::size_t pourZeros(int ms) {
        ::fcntl(in_, F_SETFL, O_NONBLOCK);
        const std::string zeros(65536, '\0');
        std::size_t taken = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::write(in_, zeros.data(), zeros.size());
            if (n > 0)
                taken += static_cast<std::size_t>(n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            drain();
        }
        return taken;
    }

    // Reads its output while it runs; true when `done` held within the time.
    bool waitFor(const std::function<bool()>& done, BtxCentre& centre, int limitMs = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done() && std::chrono::steady_clock::now() < end) {
            pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {centre.logDescriptor(), POLLIN, 0}};
            ::poll(fds, 3, 20);
            drain();
            centre.readLog();
            if (status_ < 0) {
                int s = 0;
                if (::waitpid(pid_, &s, WNOHANG) == pid_)
                    status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 256;
            }
        }
        drain();
        centre.readLog();
        return done();
    }
    bool exited() const { return status_ >= 0; }
    int status() const { return status_; }
    const std::string& out() const { return out_text_; }
    const std::string& err() const { return err_text_; }

private:
    void drain() {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out_, buf, sizeof buf)) > 0)
            out_text_.append(buf, static_cast<std::size_t>(n));
        while ((n = ::read(err_, buf, sizeof buf)) > 0)
            err_text_.append(buf, static_cast<std::size_t>(n));
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    std::string out_text_, err_text_;
};

int pagesPrinted(const std::string& out) {
    int n = 0;
    for (std::size_t at = 0; (at = out.find("----\n", at)) != std::string::npos; at += 5)
        ++n;
    return n;
}

TEST(BtxConnectTcp, LogsOnAsAGuestAndPrintsTheStartPageAndARequestedPage) {
    BtxCentre centre({"--tcp", "0", "--pages", kPages});
    ASSERT_FALSE(centre.tcpAddress().empty()) << "the simulator did not start";
    CliProcess cli({"btx", "connect", "--tcp", centre.tcpAddress()});
    // The log-on page carries no log-on id: the user logs on, here as a guest, and the three
    // fields each give a prompt: the request waits for the line to be still.
    cli.write("###\n*25#\n/quit\n");
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, centre)) << cli.err() << centre.log();
    EXPECT_EQ(cli.status(), kExitOk) << cli.err();
    EXPECT_TRUE(centre.logged("centre: guest log-on")) << centre.log();
    EXPECT_TRUE(centre.logged("page 25 sent"));
    // The log-on page (once per prompt of its fields), the start page, then page 25.
    const auto logon = cli.out().find("Datex-J Anmeldung");
    const auto start = cli.out().find("Startseite");
    const auto page25 = cli.out().find("Girokonto     1.234,56 DM");
    EXPECT_LT(logon, start) << cli.out();
    EXPECT_LT(start, page25) << cli.out();
    EXPECT_NE(page25, std::string::npos) << cli.out();
    EXPECT_GE(pagesPrinted(cli.out()), 3);
    EXPECT_NE(cli.err().find("Velta Datex-J (1.1 g ) : Online"), std::string::npos);
}

// Endless input is read only as far as the small queue holds it (the pipe fills and the
// writer waits), and SIGTERM still ends the session.
TEST(BtxConnectTcp, EndlessInputIsHeldToASmallQueueAndSigtermEndsTheSession) {
    BtxCentre centre({"--tcp", "0", "--pages", kPages});
    ASSERT_FALSE(centre.tcpAddress().empty()) << "the simulator did not start";
    CliProcess cli({"btx", "connect", "--tcp", centre.tcpAddress()});
    ASSERT_TRUE(cli.waitFor([&] { return centre.logged("centre: connection from"); }, centre));
    const std::size_t taken = cli.pourZeros(1500);
    EXPECT_LT(taken, std::size_t{1} << 20); // a pipe's buffer and the queue, not gigabytes
    cli.signal(SIGTERM);
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, centre, 5000)) << cli.err();
    EXPECT_EQ(cli.status(), 128 + SIGTERM);
}

// The centre goes away while the session waits for a request: noticed at once, not at the
// next line of input (standard input stays open and silent).
TEST(BtxConnectTcp, ACentreThatHangsUpWhileNoInputComesEndsTheSession) {
    BtxCentre centre({"--tcp", "0", "--pages", kPages});
    ASSERT_FALSE(centre.tcpAddress().empty()) << "the simulator did not start";
    CliProcess cli({"btx", "connect", "--tcp", centre.tcpAddress()});
    cli.write("###\n");
    ASSERT_TRUE(cli.waitFor([&] { return cli.out().find("Startseite") != std::string::npos; },
                            centre))
        << cli.out() << cli.err();
    centre.stop();
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, centre, 5000)) << cli.err();
    EXPECT_EQ(cli.status(), kExitFailure);
    EXPECT_NE(cli.err().find("the centre has closed the connection"), std::string::npos)
        << cli.err();
}

TEST(BtxConnectTcp, NobodyListeningIsAFailure) {
    BtxCentre centre({"--tcp", "0", "--pages", kPages});
    ASSERT_FALSE(centre.tcpAddress().empty());
    CliProcess cli({"btx", "connect", "--tcp", "127.0.0.1:1"});
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, centre));
    EXPECT_EQ(cli.status(), kExitFailure);
    EXPECT_NE(cli.err().find("nobody answers at \"127.0.0.1:1\""), std::string::npos) << cli.err();
}

TEST(BtxConnect, BadTransportArgumentsAreRefused) {
    const std::vector<Args> cases = {
        {"connect"},
        {"connect", "--port", "/dev/null", "--tcp", "127.0.0.1:23"},
        {"connect", "--tcp", "localhost"},
        {"connect", "--tcp", "localhost:0"},
        {"connect", "--tcp", "::1:23"},
    };
    for (const Args& args : cases) {
        std::istringstream in;
        std::ostringstream out, err;
        Io io{in, out, err};
        EXPECT_EQ(runBtx(args, io), kExitUsage) << args.back();
        EXPECT_FALSE(err.str().empty());
    }
}

// Over the modem: the record logs on by itself, and one-second guard times keep it short.
class BtxConnectModem : public ::testing::Test {
protected:
    void SetUp() override {
        config_ = (dir_ / "ReZ.cfg").string();
        std::istringstream in(R"({"autoLogon": 1, "connectionId": "123456789012",
            "coUserNumber": "0001", "password": "geheim", "startPage": "\u00130\u001c",
            "hangupCommand": "~+++~at h0", "switches": 7})");
        std::ostringstream out, err;
        Io io{in, out, err};
        ASSERT_EQ(runBtx({"config", "write", config_}, io), kExitOk) << err.str();
        centre_ = std::make_unique<BtxCentre>(std::vector<std::string>{
            "--connection-id", "123456789012", "--co-user", "0001", "--password", "geheim",
            "--pages", kPages});
        ASSERT_FALSE(centre_->pty().empty()) << "the simulator did not start";
    }
    domora::testing::TempDir dir_;
    std::string config_;
    std::unique_ptr<BtxCentre> centre_;
};

TEST_F(BtxConnectModem, ServesTheLineWhileNoInputComesAndHangsUpOnSigterm) {
    CliProcess cli({"btx", "connect", "--port", centre_->pty(), "--config", config_});
    // Standard input stays open and silent: the log-on must still go through.
    ASSERT_TRUE(cli.waitFor([&] { return cli.out().find("Startseite") != std::string::npos; },
                            *centre_))
        << cli.err() << centre_->log();
    cli.signal(SIGTERM);
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, *centre_)) << cli.err();
    EXPECT_EQ(cli.status(), 128 + SIGTERM);
    EXPECT_TRUE(centre_->logged("modem: escape to command mode")) << centre_->log();
    EXPECT_TRUE(centre_->logged("modem: hung up"));
    EXPECT_NE(cli.err().find(": Verbindung wird abgebaut"), std::string::npos);
}

TEST_F(BtxConnectModem, TheEndOfInputDuringTheLogOnHangsUp) {
    CliProcess cli({"btx", "connect", "--port", centre_->pty(), "--config", config_});
    ASSERT_TRUE(cli.waitFor([&] { return centre_->logged("modem: connected"); }, *centre_))
        << centre_->log();
    cli.closeInput();
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, *centre_)) << cli.err();
    // No page came before the input ended: the session did nothing the user asked for.
    EXPECT_EQ(cli.status(), kExitFailure);
    EXPECT_NE(cli.err().find("standard input ended before any page came"), std::string::npos)
        << cli.err();
    EXPECT_TRUE(centre_->logged("modem: hung up")) << centre_->log();
    EXPECT_FALSE(centre_->logged("page 0 sent"));
}

// A page whose prompt comes before its last row (as real log-on pages have their hint in row
// 24), in small blocks: it is printed once, complete.
TEST_F(BtxConnectModem, APageIsPrintedOnceWhenComplete) {
    const auto pages = dir_ / "pages";
    std::filesystem::create_directory(pages);
    {
        std::ofstream page(pages / "30.cept", std::ios::binary);
        page << "\x0c\x1e" "Erste Zeile" "\x1a" "\x1f\x58\x41" "Hinweis unten";
    }
    { // no start page: the page is asked for once the welcome page has been printed
        std::istringstream in(R"({"autoLogon": 1, "connectionId": "123456789012",
            "coUserNumber": "0001", "password": "geheim", "startPage": "",
            "hangupCommand": "~+++~at h0", "switches": 7})");
        std::ostringstream out, err;
        Io io{in, out, err};
        ASSERT_EQ(runBtx({"config", "write", config_}, io), kExitOk) << err.str();
    }
    centre_ = std::make_unique<BtxCentre>(std::vector<std::string>{
        "--connection-id", "123456789012", "--co-user", "0001", "--password", "geheim",
        "--pages", pages.string(), "--block-size", "6"});
    ASSERT_FALSE(centre_->pty().empty()) << "the simulator did not start";
    CliProcess cli({"btx", "connect", "--port", centre_->pty(), "--config", config_});
    ASSERT_TRUE(cli.waitFor([&] { return cli.out().find("Willkommen") != std::string::npos; },
                            *centre_))
        << cli.err() << centre_->log();
    cli.waitFor([] { return false; }, *centre_, 500);
    cli.write("*30#\n");
    ASSERT_TRUE(cli.waitFor([&] { return cli.out().find("Erste Zeile") != std::string::npos; },
                            *centre_))
        << cli.err() << centre_->log();
    cli.waitFor([] { return false; }, *centre_, 1500); // anything more would come now
    const std::string& out = cli.out();
    const auto first = out.find("Erste Zeile");
    EXPECT_EQ(out.find("Erste Zeile", first + 1), std::string::npos) << out;
    const auto screenEnd = out.find("----\n", first);
    EXPECT_NE(out.substr(first, screenEnd - first).find("Hinweis unten"), std::string::npos)
        << out;
    cli.signal(SIGTERM);
    ASSERT_TRUE(cli.waitFor([&] { return cli.exited(); }, *centre_)) << cli.err();
}

} // namespace
} // namespace domora::cli

// `btx connect --port PATH [--config REZ.CFG]`: a terminal session without a window against
// the modem on PATH. Statuses go to standard error; each page is printed when the centre asks
// for input; after the log-on each line of standard input is a request ("*" is the initiator,
// "#" the terminator), and its end hangs up.

#include <chrono>
#include <istream>
#include <ostream>
#include <poll.h>
#include <span>

#include "cli/btx_command.h"
#include "cli/btx_options.h"
#include "cli/cept_command.h"
#include "cli/dial_watch.h"
#include "core/base/text_1252.h"
#include "zentel/session.h"

namespace domora::cli {
namespace {

class ConnectHost final : public zentel::ConnectionHost {
public:
    explicit ConnectHost(std::ostream& err) : err_(err) {}
    void setTitle(const std::string& title) override { err_ << title << '\n'; }
    void postDecodeRequest() override { ++posted; }
    void promptReached() override {
        prompted = true;
        sendsAtPrompt = sends;
        if (watch)
            watch->promptReached(nowMs());
    }
    void received(std::span<const std::uint8_t> bytes) override {
        if (watch)
            watch->received(bytes, nowMs());
    }
    void sent(std::string_view, zentel::SendKind kind) override {
        sends += kind == zentel::SendKind::Text || kind == zentel::SendKind::Secret;
    }
    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    DialWatch* watch = nullptr;
    int posted = 0;
    bool prompted = false;
    int sends = 0;
    int sendsAtPrompt = 0;

private:
    std::ostream& err_;
};

// A page that never asks for input must not keep the next request waiting for ever.
constexpr std::int64_t kQuietMs = 10000;
constexpr int kTickMs = 100;

} // namespace

int runBtxConnect(const Args& args, Io& io) {
    return runBtxConnect(args, io, ConnectLimits{});
}

int runBtxConnect(const Args& args, Io& io, const ConnectLimits& limits) {
    BtxOptions options;
    if (!parseBtxOptions(args, {"--port", "--config"}, "btx connect --port PATH [--config REZ.CFG]",
                         options, io))
        return kExitUsage;
    if (options.port.empty()) {
        io.err << "usage: domora-cli btx connect --port PATH [--config REZ.CFG]\n";
        return kExitUsage;
    }
    zentel::AccessConfig config;
    if (!loadConfigOption(options, config, "btx connect", io))
        return kExitUsage;

    ConnectHost host(io.err);
    zentel::Session session(config, host);
    zentel::Connection& c = session.connection();
    zentel::PortPaths paths;
    paths.com.fill(options.port);
    if (!c.openPort(paths)) {
        io.err << "domora-cli btx connect: \"" << options.port << "\" is no usable serial line\n";
        return kExitFailure;
    }
    c.dial();
    DialWatch watch(limits, config.autoDial != 0, host.nowMs());
    host.watch = &watch;
    ScreenPacer pacer;

    int answered = 0;
    bool hangingUp = false;
    int result = kExitOk;
    std::int64_t lastRequest = host.nowMs();
    for (;;) {
        const auto next = c.msUntilNextStep();
        pollfd line{c.lineDescriptor(), POLLIN, 0};
        ::poll(&line, 1, static_cast<int>(next ? std::min<std::int64_t>(*next, kTickMs) : kTickMs));
        if (line.revents & (POLLHUP | POLLERR)) {
            io.err << "domora-cli btx connect: the line has gone\n";
            return kExitFailure;
        }
        if (line.revents & POLLIN)
            c.serialInput();
        while (answered < host.posted) {
            ++answered;
            c.decodeRequest();
        }
        c.timerTick();

        if (hangingUp) {
            if (c.lineState() != zentel::LineState::Idle)
                continue;
            if (result == kExitOk && !watch.modemAnswered()) {
                io.err << "domora-cli btx connect: the modem did not answer\n";
                result = kExitFailure;
            }
            return result;
        }
        if (const std::string failure = watch.failure(host.nowMs()); !failure.empty()) {
            io.err << "domora-cli btx connect: " << failure << "; hanging up\n";
            c.hangUp();
            hangingUp = true;
            result = kExitFailure;
            continue;
        }
        // A request is read at a prompt the log-on did not answer, or after a long quiet.
        const bool quiet = host.nowMs() - lastRequest > kQuietMs;
        if (host.prompted)
            pacer.wanted();
        const bool logonAnswered = host.sends != host.sendsAtPrompt;
        const bool idle = !c.msUntilNextStep();
        const bool ask =
            c.logonFinished() && ((host.prompted && !logonAnswered) || (quiet && idle));
        host.prompted = false;
        if (ask && quiet)
            pacer.wanted(); // the quiet fallback shows what has come
        if (pacer.due(host.nowMs(), ask)) {
            io.out << "----\n";
            printScreenText(session.presentation(), io.out);
            io.out.flush();
        }
        if (ask) {
            std::string request;
            if (!std::getline(io.in, request) || request == "/quit") {
                c.hangUp();
                hangingUp = true;
                continue;
            }
            for (const char ch : cp1252FromUtf8(request)) {
                if (ch == '*')
                    c.sendText("\x13");
                else if (ch == '#')
                    c.sendText("\x1c");
                else
                    c.keyboardCharacter(static_cast<std::uint8_t>(ch));
            }
            lastRequest = host.nowMs();
        }
    }
}

} // namespace domora::cli

// `btx connect (--port PATH | --tcp HOST:PORT) [--config REZ.CFG]`: a terminal session
// without a window, against the modem on PATH or a centre that sends raw CEPT over TCP.
// Statuses go to standard error; each page is printed once, when the centre has asked for input
// and the line is still; after the log-on each line of standard input is a request ("*" is the
// initiator, "#" the terminator). Its end, a line "/quit", SIGINT or SIGTERM hang up (a second
// signal ends at once). Standard input is read into a small queue only.
//
// One loop serves the line and standard input together, so that the link protocol is
// answered while no request is typed: standard input is read only when poll says it is
// readable, and its lines wait in a queue for the next prompt.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <iostream>
#include <poll.h>
#include <span>
#include <unistd.h>
#include <utility>

#include "cli/btx_command.h"
#include "cli/btx_options.h"
#include "cli/cept_command.h"
#include "cli/dial_watch.h"
#include "zentel/typed_text.h"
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
        ++prompts;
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

    DialWatch* watch = nullptr; // a modem line's time-outs; none over TCP
    int posted = 0;
    bool prompted = false;
    int prompts = 0;
    int sends = 0;
    int sendsAtPrompt = 0;

private:
    std::ostream& err_;
};

// The lines of standard input, read without blocking and held to a small queue: while it is
// full nothing more is read (the rest waits in the pipe), and a line longer than a request
// can be is taken as several lines. With std::cin the descriptor 0 is read directly when poll reports it
// readable; any other stream (a test's) is read at once, since it cannot block.
class RequestLines {
public:
    static constexpr std::size_t kQueueLimit = 4096;
    static constexpr std::size_t kLineLimit = 256;

    explicit RequestLines(std::istream& in) : in_(in), fd_(&in == &std::cin ? STDIN_FILENO : -1) {}

    // The descriptor to poll, or -1 when nothing needs polling (ended, full, or a stream).
    int descriptor() const { return ended_ || full() ? -1 : fd_; }
    bool full() const { return queued_ >= kQueueLimit; }

    // Reads what is there and fits (after poll reported the descriptor readable, or from a
    // stream).
    void read() {
        if (ended_ || full())
            return;
        if (fd_ < 0) {
            char ch = 0;
            while (!full() && in_.get(ch))
                add(ch);
            if (!full() && !in_)
                end();
            return;
        }
        char chunk[kQueueLimit];
        const ssize_t n = ::read(fd_, chunk, kQueueLimit - queued_);
        if (n < 0 && errno == EINTR)
            return;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            end();
            return;
        }
        for (ssize_t i = 0; i < n; ++i)
            add(chunk[i]);
    }

    // Whether a line or the end of input is there, and whether that ends the session (the
    // end of input or a line "/quit").
    bool hasNext() const { return !lines_.empty() || ended_; }
    bool nextEndsSession() const {
        return lines_.empty() ? ended_ : lines_.front() == "/quit";
    }
    bool ended() const { return ended_ && lines_.empty(); }
    std::string take() {
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        queued_ -= line.size() + 1;
        return line;
    }

private:
    void add(char ch) {
        if (ch == '\n') {
            push();
            return;
        }
        partial_ += ch;
        ++queued_;
        if (partial_.size() >= kLineLimit) // a longer line is taken as several
            push();
    }
    void push() {
        ++queued_; // the line's end
        lines_.push_back(std::exchange(partial_, {}));
    }
    void end() {
        if (!partial_.empty())
            push();
        ended_ = true;
    }

    std::istream& in_;
    int fd_;
    std::deque<std::string> lines_;
    std::string partial_;
    std::size_t queued_ = 0; // bytes of the lines and the partial line, each line's end counted
    bool ended_ = false;
};

// SIGINT and SIGTERM become a request to hang up, a second one ends at once; the previous
// handlers come back at the end.
volatile std::sig_atomic_t gSignal = 0;
volatile std::sig_atomic_t gSignals = 0;

extern "C" void noteSignal(int signal) {
    gSignal = signal;
    gSignals = gSignals + 1;
}

class HangUpOnSignals {
public:
    HangUpOnSignals() {
        gSignal = 0;
        gSignals = 0;
        struct sigaction action {};
        action.sa_handler = noteSignal; // no SA_RESTART: poll returns at once
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &oldInt_);
        ::sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~HangUpOnSignals() {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    HangUpOnSignals(const HangUpOnSignals&) = delete;
    HangUpOnSignals& operator=(const HangUpOnSignals&) = delete;
    int caught() const { return gSignal; }
    int count() const { return gSignals; }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// A page that never asks for input must not keep the next request waiting for ever.
constexpr std::int64_t kQuietMs = 10000;
constexpr int kTickMs = 100;
// A prompt takes the next request only once the line has been still for this long: a
// request of several fields ("###") is answered with a prompt after each.
constexpr std::int64_t kSettleMs = 300;
// A hang-up whose modem commands do not get out ends the session all the same.
constexpr std::int64_t kHangUpLimitMs = 15000;

class ConnectLoop {
public:
    ConnectLoop(zentel::Session& session, ConnectHost& host, RequestLines& input, Io& io)
        : session_(session), c_(session.connection()), host_(host), input_(input), io_(io) {}

    int run() {
        HangUpOnSignals signals;
        c_.dial();
        lastRequest_ = host_.nowMs();
        for (;;) {
            if (signals.caught() && !hangingUp_) {
                exitStatus_ = 128 + signals.caught();
                hangUp();
            }
            if (signals.count() > 1)
                return 128 + signals.caught();
            if (!serveLine() || c_.lineClosed()) {
                io_.err << "domora-cli btx connect: the line has gone\n";
                return kExitFailure;
            }
            if (hangingUp_) {
                if (c_.lineState() != zentel::LineState::Idle &&
                    host_.nowMs() - hangUpAt_ < kHangUpLimitMs)
                    continue;
                if (exitStatus_ == kExitOk && host_.watch && !c_.rawCept() &&
                    !host_.watch->modemAnswered()) {
                    io_.err << "domora-cli btx connect: the modem did not answer\n";
                    exitStatus_ = kExitFailure;
                }
                return exitStatus_;
            }
            if (host_.watch) {
                if (const std::string failure = host_.watch->failure(host_.nowMs());
                    !failure.empty()) {
                    io_.err << "domora-cli btx connect: " << failure << "; hanging up\n";
                    exitStatus_ = kExitFailure;
                    hangUp();
                    continue;
                }
            }
            if (c_.lineGone()) {
                io_.err << "domora-cli btx connect: the centre has closed the connection\n";
                return kExitFailure;
            }
            printAtPrompt();
            takeRequest();
        }
    }

private:
    // One round: waits for the line, standard input or the next step, and serves them.
    bool serveLine() {
        const auto next = c_.msUntilNextStep();
        const int wait = static_cast<int>(next ? std::min<std::int64_t>(*next, kTickMs) : kTickMs);
        pollfd fds[2] = {{c_.lineDescriptor(), POLLIN, 0},
                         {hangingUp_ ? -1 : input_.descriptor(), POLLIN, 0}};
        ::poll(fds, 2, wait);
        if (fds[0].revents & (POLLHUP | POLLERR) && !c_.rawCept())
            return false;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            lastLineActivity_ = host_.nowMs();
            c_.serialInput();
        }
        if (fds[1].revents || (fds[1].fd < 0 && !hangingUp_))
            input_.read();
        while (answered_ < host_.posted) {
            ++answered_;
            c_.decodeRequest();
        }
        c_.timerTick();
        return true;
    }

    // Each page is printed when the centre asks for input, or after a long quiet once a request
    // has gone out; a request may then follow.
    void printAtPrompt() {
        const bool logonAnswered = host_.sends != host_.sendsAtPrompt;
        const bool quiet = host_.nowMs() - lastRequest_ > kQuietMs && !c_.msUntilNextStep();
        const bool fallback = !host_.prompted && quiet && c_.logonFinished() && !promptOpen_;
        if (host_.prompted || fallback)
            screenDue_ = true;
        if (c_.logonFinished() && ((host_.prompted && !logonAnswered) || fallback))
            promptPending_ = true;
        if (promptPending_ && host_.nowMs() - lastLineActivity_ >= kSettleMs) {
            promptPending_ = false;
            promptOpen_ = true;
            awaitingAnswer_ = false;
        }
        if (fallback)
            lastRequest_ = host_.nowMs();
        host_.prompted = false;
        // A page is complete when the line has been still after its prompt: what follows a
        // DCT (a hint in row 24, the next page of a log-on) is shown with it, once.
        if (screenDue_ && host_.nowMs() - lastLineActivity_ >= kSettleMs) {
            screenDue_ = false;
            pacer_.wanted();
        }
        // Printed at a pace: a stream of garbage must not flood standard output. A screen that
        // is due comes out before a request is taken.
        if (pacer_.due(host_.nowMs(), promptOpen_ && input_.hasNext()))
            printScreen();
    }

    // The next line of input: a request waits for an open prompt; the end of input and
    // "/quit" wait only for the answer to the request before them.
    void takeRequest() {
        if (!input_.hasNext() || awaitingAnswer_)
            return;
        if (input_.nextEndsSession()) {
            if (input_.ended() && host_.prompts == 0 && printed_ == 0 &&
                exitStatus_ == kExitOk) {
                io_.err << "domora-cli btx connect: standard input ended before any page came\n";
                exitStatus_ = kExitFailure;
            }
            hangUp();
            return;
        }
        if (!promptOpen_)
            return;
        // "*" and "#" are the initiator and terminator; other characters go out in their
        // CEPT form, and one without it is left out with a word.
        for (const char32_t ch : zentel::codePointsOfUtf8(input_.take())) {
            const bool keyable = ch <= 0xFFFF && (ch < 0x80 || ch > 0x9F);
            if (!c_.keyboardCharacter(keyable ? static_cast<std::uint16_t>(ch) : 0xFFFD))
                io_.err << "domora-cli btx connect: \"" << zentel::utf8Of(ch)
                        << "\" cannot be sent to a videotex centre; left out\n";
        }
        promptOpen_ = false;
        awaitingAnswer_ = true;
        lastRequest_ = host_.nowMs();
    }

    void printScreen() {
        ++printed_;
        io_.out << "----\n";
        printScreenText(session_.presentation(), io_.out);
        io_.out.flush();
    }

    void hangUp() {
        hangingUp_ = true;
        hangUpAt_ = host_.nowMs();
        c_.hangUp();
    }

    zentel::Session& session_;
    zentel::Connection& c_;
    ConnectHost& host_;
    RequestLines& input_;
    Io& io_;
    int answered_ = 0;
    bool hangingUp_ = false;
    bool promptPending_ = false;  // a prompt came; the line has not been still since
    bool promptOpen_ = false;     // a prompt after the log-on waits for a request
    bool awaitingAnswer_ = false; // a request went out and its page has not come
    std::int64_t lastRequest_ = 0;
    std::int64_t lastLineActivity_ = 0;
    int exitStatus_ = kExitOk;
    std::int64_t hangUpAt_ = 0;
    int printed_ = 0;
    bool screenDue_ = false; // a prompt came: the screen is printed once the line is still
    ScreenPacer pacer_;
};

constexpr std::string_view kUsage = "btx connect (--port PATH | --tcp HOST:PORT) [--config REZ.CFG]";

} // namespace

int runBtxConnect(const Args& args, Io& io) {
    return runBtxConnect(args, io, ConnectLimits{});
}

int runBtxConnect(const Args& args, Io& io, const ConnectLimits& limits) {
    BtxOptions options;
    if (!parseBtxOptions(args, {"--port", "--tcp", "--config"}, kUsage, options, io))
        return kExitUsage;
    if (options.port.empty() == options.tcp.empty()) {
        io.err << "usage: domora-cli " << kUsage << '\n';
        return kExitUsage;
    }
    std::string host;
    std::string port;
    if (!options.tcp.empty() && !zentel::splitHostPort(options.tcp, host, port)) {
        io.err << "domora-cli btx connect: \"" << options.tcp << "\" is not HOST:PORT\n";
        return kExitUsage;
    }
    zentel::AccessConfig config;
    if (!loadConfigOption(options, config, "btx connect", io))
        return kExitUsage;

    ConnectHost connectHost(io.err);
    zentel::Session session(config, connectHost);
    zentel::Connection& c = session.connection();
    if (!options.tcp.empty()) {
        if (!c.openTcp(options.tcp)) {
            io.err << "domora-cli btx connect: nobody answers at \"" << options.tcp << "\"\n";
            return kExitFailure;
        }
    } else {
        zentel::PortPaths paths;
        paths.com.fill(options.port);
        if (!c.openPort(paths)) {
            io.err << "domora-cli btx connect: \"" << options.port
                   << "\" is no usable serial line\n";
            return kExitFailure;
        }
    }
    // A modem must answer, connect and bring the first page in time; a TCP centre must send
    // within the time a modem has to answer.
    DialWatch watch = options.tcp.empty()
                          ? DialWatch(limits, config.autoDial != 0, connectHost.nowMs())
                          : DialWatch::rawLine(limits, connectHost.nowMs());
    connectHost.watch = &watch;
    RequestLines input(io.in);
    return ConnectLoop(session, connectHost, input, io).run();
}

} // namespace domora::cli

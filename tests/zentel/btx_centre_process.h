#pragma once
// The simulated modem and Btx centre (tools/btx-centre) as a child process, and a real-time
// event loop that drives a session against it.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "zentel/session.h"

extern char** environ;

namespace zentel::testing {

class BtxCentre {
public:
    explicit BtxCentre(std::vector<std::string> options) {
        std::vector<std::string> argv = {"python3", "-u",
                                         DOMORA_SOURCE_DIR "/tools/btx-centre/btx_centre.py"};
        argv.insert(argv.end(), options.begin(), options.end());
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);

        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out_ = pipeFds[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
        // The first line names the pty, or with --tcp the port.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (pty_.empty() && tcpPort_.empty() && std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            ::poll(&p, 1, 50);
            readLog();
            if (!lines_.empty() && lines_.front().starts_with("pty "))
                pty_ = lines_.front().substr(4);
            if (!lines_.empty() && lines_.front().starts_with("tcp "))
                tcpPort_ = lines_.front().substr(4);
        }
    }
    ~BtxCentre() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    BtxCentre(const BtxCentre&) = delete;
    BtxCentre& operator=(const BtxCentre&) = delete;

    // Ends the centre now, as a centre that goes away does: its connections close.
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    const std::string& pty() const { return pty_; }
    // "127.0.0.1:PORT" of the --tcp mode, or "" without it.
    std::string tcpAddress() const { return tcpPort_.empty() ? "" : "127.0.0.1:" + tcpPort_; }
    int logDescriptor() const { return out_; }
    void readLog() {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out_, buf, sizeof buf)) > 0) {
            partial_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
                lines_.push_back(partial_.substr(0, nl));
                partial_.erase(0, nl + 1);
            }
        }
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : lines_)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& l : lines_)
            n += l.find(text) != std::string::npos;
        return n;
    }
    std::string log() const {
        std::string all;
        for (const std::string& l : lines_)
            all += l + '\n';
        return all;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pty_;
    std::string tcpPort_;
    std::string partial_;
    std::vector<std::string> lines_;
};

// A host on the real clock that answers decode requests from its loop.
class LoopHost : public ConnectionHost {
public:
    void setTitle(const std::string& t) override {
        title = t;
        titles.push_back(t);
    }
    void postDecodeRequest() override { ++posted; }
    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::string title;
    std::vector<std::string> titles;
    int posted = 0;
};

// Runs the session's events until done() holds or the time is up; returns done().
inline bool runUntil(Session& session, LoopHost& host, BtxCentre& centre,
                     const std::function<bool()>& done, int limitMs) {
    Connection& c = session.connection();
    int answered = 0;
    const std::int64_t end = host.nowMs() + limitMs;
    while (!done() && host.nowMs() < end) {
        const auto next = c.msUntilNextStep();
        const int wait = static_cast<int>(next ? std::min<std::int64_t>(*next, 20) : 20);
        pollfd fds[2] = {{c.lineDescriptor(), POLLIN, 0}, {centre.logDescriptor(), POLLIN, 0}};
        ::poll(fds, 2, wait);
        if (fds[0].revents & POLLIN)
            c.serialInput();
        while (answered < host.posted) {
            ++answered;
            c.decodeRequest();
        }
        c.timerTick();
        centre.readLog();
    }
    centre.readLog();
    return done();
}

} // namespace zentel::testing

#include "core/online/script_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace domora {

namespace {

constexpr const char* kShell = "/bin/sh";
// What the kernel sends the group's leader when the program dies.
constexpr int kProgramGone = SIGUSR1;

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A failure before the shell runs, reported through the pipe as its errno.
[[noreturn]] void failChild(int report) {
    const int error = errno;
    writeAll(report, &error, sizeof error);
    ::_exit(127);
}

// The script's own process, between fork and exec (async-signal-safe calls only).
[[noreturn]] void runScript(char* const* argv, const char* folder, int report) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(folder) != 0)
        failChild(report);
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
        failChild(report);
    // Nothing the program holds open (its instance lock, its files) goes along.
    if (report > 3)
        ::close_range(3, static_cast<unsigned>(report - 1), 0);
    ::close_range(static_cast<unsigned>(report + 1), ~0u, 0);
    ::execv(kShell, argv);
    failChild(report);
}

// Sleeps a little (nanosleep is async-signal-safe, std::this_thread is not).
void nap(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Ends as the script ended: with its exit status, or by its signal.
[[noreturn]] void endAs(int status) {
    if (!WIFSIGNALED(status))
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    const int signal = WTERMSIG(status);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// The child: the leader of the script's process group, which waits for the script and ends as
// it ended. When the program dies without stopping the script (killed, crashed), the leader is
// told by the kernel and ends the whole group: the script and whatever it has started.
// Between fork and exit only async-signal-safe calls.
[[noreturn]] void runLeader(char* const* argv, const char* folder, pid_t parent, int report) {
    ::setpgid(0, 0);
    // No core file of a copy of the program.
    ::prctl(PR_SET_DUMPABLE, 0);
    // What the program ignores or handles would otherwise stay so in the script.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        ::sigaction(s, &standard, nullptr);
    // Every signal waits to be taken below, so that none is lost before the wait.
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, kProgramGone) != 0 || ::getppid() != parent)
        failChild(report);
    // _Fork runs no fork handlers: nothing of the program's libraries runs in this copy.
    const pid_t script = ::_Fork();
    if (script < 0)
        failChild(report);
    if (script == 0)
        runScript(argv, folder, report);
    ::close(report); // the program reads until the script has started (or failed to)
    for (;;) {
        siginfo_t info{};
        const int signal = ::sigwaitinfo(&all, &info);
        if (signal == SIGCHLD) {
            int status = 0;
            if (::waitpid(script, &status, WNOHANG) == script)
                endAs(status);
        } else if (signal == kProgramGone) {
            // The program is gone: ask the group to end, and end it a little later for good.
            ::kill(0, SIGTERM);
            for (int i = 0; i < 60; ++i) {
                int status = 0;
                if (::waitpid(script, &status, WNOHANG) == script)
                    break;
                nap(50);
            }
            ::kill(0, SIGKILL);
            ::_exit(1);
        }
        // Anything else (the program's SIGTERM to the group, say) is the script's business.
    }
}

ScriptEnd endFrom(int status) {
    if (WIFEXITED(status))
        return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

} // namespace

ScriptProcess::~ScriptProcess() {
    stop();
}

bool ScriptProcess::start(const std::filesystem::path& script,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder) {
    if (running())
        return false;
    end_.reset();
    // Everything the child needs is made before the fork.
    std::vector<std::string> words{"sh", script.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string where = folder.string();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        runLeader(argv.data(), where.c_str(), parent, report[1]);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return false;
    }
    ::setpgid(pid, pid); // as the child does itself: whichever comes first
    int error = 0;
    ssize_t n = 0;
    do
        n = ::read(report[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    pid_ = pid;
    if (n > 0) { // the shell did not start
        wait(true);
        end_.reset();
        return false;
    }
    return true;
}

bool ScriptProcess::wait(bool block) {
    if (pid_ < 0)
        return true;
    int status = 0;
    pid_t r = 0;
    do
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    // Reaped by somebody else (r < 0): ended all the same, how is not known.
    end_ = r == pid_ ? endFrom(status) : ScriptEnd{false, 0};
    pid_ = -1;
    return true;
}

bool ScriptProcess::running() {
    return !wait(false);
}

void ScriptProcess::signalGroup(int signal) {
    if (pid_ < 0)
        return;
    // The group first, so that what the script started goes too; the script alone when it
    // has no group (yet).
    if (::kill(-pid_, signal) != 0)
        ::kill(pid_, signal);
}

void ScriptProcess::terminate() {
    signalGroup(SIGTERM);
}

void ScriptProcess::kill() {
    signalGroup(SIGKILL);
}

void ScriptProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ < 0)
        return;
    terminate();
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        // Looked at without reaping: while the script is not reaped, its group's number
        // cannot name another's group, so the group can still be killed safely below.
        siginfo_t info{};
        const int r = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (r != 0 || info.si_pid != 0 || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(); // the script if it holds out, and whatever of its group is left
    wait(true);
}

} // namespace domora

#pragma once
// A shell script run as a child process: "/bin/sh SCRIPT ARGUMENTS..." as an argument list (no
// command line is parsed), in a folder of its own, with standard input and output on /dev/null.
// Paths are taken as the bytes they are, so a folder whose name is no valid UTF-8 works too.
//
// The script runs in a process group of its own, so that stopping it also stops what it has
// started. The child is the group's leader and waits for the script, ending as it ended; when
// the program dies without stopping the script (killed, crashed), the leader ends the group.
// The object stops a script that still runs when it is destroyed.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace domora {

struct ScriptEnd {
    bool exited = false; // ended by itself (else by a signal)
    int code = 0;        // the exit status, or the signal's number
    bool success() const { return exited && code == 0; }
};

class ScriptProcess {
public:
    static constexpr std::chrono::milliseconds kStopGrace{3000};

    ScriptProcess() = default;
    ~ScriptProcess();
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // False (and nothing runs) when the folder or the shell cannot be entered or started.
    bool start(const std::filesystem::path& script, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder);
    // Whether it still runs; notes its end when it has ended (without waiting).
    bool running();
    // How it ended, once running() has seen it end.
    const std::optional<ScriptEnd>& end() const { return end_; }

    // Asks the script and everything in its group to end (SIGTERM).
    void terminate();
    // Ends them for good (SIGKILL).
    void kill();
    // Terminates, waits up to `grace` for the end, then kills and waits for it.
    void stop(std::chrono::milliseconds grace = kStopGrace);

    pid_t pid() const { return pid_; }

private:
    void signalGroup(int signal);
    bool wait(bool block);

    pid_t pid_ = -1;
    std::optional<ScriptEnd> end_;
};

} // namespace domora

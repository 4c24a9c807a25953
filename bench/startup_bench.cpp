// Processes from their start to the first paint of their main window (offscreen), and on the
// X display of $DISPLAY to its first map: the program, and a bare QMainWindow of the same Qt
// and flags as its baseline, once without any text and once with a menu and a status line (the
// fonts are loaded then). A preloaded library reports
// the moment of that paint and ends the process (bench/startup/first_paint_exit.cpp); the
// time is the spawn to the paint (counter "toApp": to the making of the QApplication).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Moments {
    double toApp = 0, toPaint = 0; // seconds after the spawn
};

long long now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The runtime folder of a desktop session is a tmpfs; so is /dev/shm where there is one.
fs::path runtimeFolder() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const fs::path dir =
        (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) / "domora-bench-runtime";
    fs::create_directories(dir);
    ::chmod(dir.c_str(), 0700);
    return dir;
}

// Offscreen to the first paint, or on X to the first map.
enum class Display { Offscreen, X11 };

std::optional<Moments> runToFirstPaint(const std::string& program, const char* argument,
                                       Display display) {
    static const fs::path home = [] {
        const fs::path dir = fs::temp_directory_path() / "domora-bench-startup";
        fs::create_directories(dir);
        return dir;
    }();
    static const fs::path runtime = runtimeFolder();
    // As after a normal end: the process before was ended at its first paint and left its lock.
    std::error_code ec;
    fs::remove(runtime / "domora.lock", ec);
    std::vector<std::string> env = {
        "LD_PRELOAD=" DOMORA_BINARY_DIR "/bench/libdomora_first_paint_exit.so",
        display == Display::X11 ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen",
        "HOME=" + home.string(),
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "DOMORA_WINDIR=" + (home / "windows").string(),
    };
    if (const char* path = std::getenv("PATH"))
        env.push_back(std::string("PATH=") + path);
    if (display == Display::X11) {
        env.push_back("DOMORA_FIRST_PAINT_AT=map");
        // The display and the session bus of the desktop the benchmark runs on.
        for (const char* name : {"DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + '=' + value);
    }
    int report[2];
    if (::pipe(report) != 0)
        return std::nullopt;
    env.push_back("DOMORA_FIRST_PAINT_FD=3");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    std::string arg = argument ? argument : "";
    char* argv[] = {name.data(), argument ? arg.data() : nullptr, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    pid_t pid = -1;
    const long long start = now();
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    char line[64] = {};
    std::size_t got = 0;
    for (ssize_t n;
         got + 1 < sizeof line && (n = ::read(report[0], line + got, sizeof line - 1 - got)) > 0;)
        got += std::size_t(n);
    ::close(report[0]);
    int status = 0;
    const bool ended = started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    long long app = 0, paint = 0;
    if (!ended || std::sscanf(line, "%lld %lld", &app, &paint) != 2)
        return std::nullopt;
    return Moments{double(app - start) * 1e-9, double(paint - start) * 1e-9};
}

void measure(benchmark::State& state, const std::string& program, const char* argument,
             Display display) {
    if (display == Display::X11 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display ($DISPLAY)");
        return;
    }
    double toApp = 0;
    for (auto _ : state) {
        const std::optional<Moments> m = runToFirstPaint(program, argument, display);
        if (!m) {
            state.SkipWithError("the program did not paint its window");
            return;
        }
        state.SetIterationTime(m->toPaint);
        toApp += m->toApp;
    }
    state.counters["toApp"] = benchmark::Counter(toApp * 1e3 / double(state.iterations()));
}

constexpr const char* kProgram = DOMORA_BINARY_DIR "/src/app/domora";
constexpr const char* kBare = DOMORA_BINARY_DIR "/bench/bare-main-window";

// The program and its two baselines, offscreen to the first paint and on X to the first map.
struct Start {
    const char* name;
    const char* program;
    const char* argument;
    Display display;
};
constexpr Start kStarts[] = {
    {"BM_ProgramFirstPaint", kProgram, nullptr, Display::Offscreen},
    {"BM_BareMainWindowFirstPaint", kBare, nullptr, Display::Offscreen},
    {"BM_BareMainWindowWithTextFirstPaint", kBare, "--text", Display::Offscreen},
    {"BM_ProgramFirstMap", kProgram, nullptr, Display::X11},
    {"BM_BareMainWindowFirstMap", kBare, nullptr, Display::X11},
    {"BM_BareMainWindowWithTextFirstMap", kBare, "--text", Display::X11},
};

[[maybe_unused]] const bool registered = [] {
    for (const Start& start : kStarts)
        benchmark::RegisterBenchmark(start.name,
                                     [start](benchmark::State& state) {
                                         measure(state, start.program, start.argument,
                                                 start.display);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return true;
}();

} // namespace

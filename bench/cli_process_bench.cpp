// Whole `domora-cli cept render` and `cept screen` processes on a real page: start, fonts,
// decode, PNG or text or JSON, exit. Beside them, for comparison, a decode-only process of a
// peer decoder when $DOMORA_BENCH_PEER names one (it takes the page file as its argument).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// $DOMORA_BENCH_PAGE, else a real page of the shared test data, else our fixture.
std::string page() {
    if (const char* chosen = std::getenv("DOMORA_BENCH_PAGE"); chosen && *chosen)
        return chosen;
    const std::filesystem::path real =
        std::filesystem::path(DOMORA_SHARED_DIR) / "cept-pages" / "pconline1993__01PC.cept";
    return std::filesystem::exists(real)
               ? real.string()
               : std::string(DOMORA_SOURCE_DIR "/tests/zentel/fixtures/btx-pages/0.cept");
}

bool runProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool run(std::vector<std::string> args) {
    args.insert(args.begin(), DOMORA_BINARY_DIR "/src/cli/domora-cli");
    return runProgram(std::move(args));
}

void BM_CeptRenderProcess(benchmark::State& state) {
    const std::string out =
        (std::filesystem::temp_directory_path() / "domora-bench-render.png").string();
    for (auto _ : state)
        if (!run({"cept", "render", page(), "--png", out}))
            state.SkipWithError("cept render failed");
    std::filesystem::remove(out);
}
BENCHMARK(BM_CeptRenderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CeptScreenProcess(benchmark::State& state) {
    for (auto _ : state)
        if (!run({"cept", "screen", page()}))
            state.SkipWithError("cept screen failed");
}
BENCHMARK(BM_CeptScreenProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CeptScreenJsonProcess(benchmark::State& state) {
    for (auto _ : state)
        if (!run({"cept", "screen", page(), "--json"}))
            state.SkipWithError("cept screen --json failed");
}
BENCHMARK(BM_CeptScreenJsonProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerDecodeProcess(benchmark::State& state) {
    const char* peer = std::getenv("DOMORA_BENCH_PEER");
    if (!peer || !*peer) {
        state.SkipWithError("DOMORA_BENCH_PEER names no peer decoder");
        return;
    }
    for (auto _ : state)
        if (!runProgram({peer, page()}))
            state.SkipWithError("the peer decoder failed");
}
BENCHMARK(BM_PeerDecodeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

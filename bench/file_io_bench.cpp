// An atomic save of a small file into an empty folder and into one of 100,000 files: the cost
// must not grow with the folder.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/base/file_io.h"

namespace {

namespace fs = std::filesystem;

// A folder under the temporary directory holding `files` empty files, made once per size.
fs::path folderOf(int files) {
    const fs::path dir =
        fs::temp_directory_path() / ("domora-bench-saves-" + std::to_string(files));
    if (fs::exists(dir / "ready"))
        return dir;
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
        const int fd = ::open((dir / ("page" + std::to_string(i) + ".png")).c_str(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    ::close(::open((dir / "ready").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    return dir;
}

void BM_AtomicSave(benchmark::State& state) {
    const fs::path target = folderOf(int(state.range(0))) / "plan.dmr";
    const std::string bytes(16384, 'x');
    for (auto _ : state)
        if (!domora::writeFileAtomically(target, bytes))
            state.SkipWithError("the save failed");
}
BENCHMARK(BM_AtomicSave)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

// The terminal's paints while pages come in: each real page (or the test pages of the project
// when the real ones are not here) arrives over a raw CEPT line in pieces, and the window is
// asked to repaint as the library says. Counters: repaint requests and rows painted
// per page; the time is that of the whole reception.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "zentel/serial_line.h"
#include "zentel/terminal.h"

namespace {

using namespace zentel;
namespace fs = std::filesystem;

std::vector<std::vector<std::uint8_t>> pages() {
    fs::path dir = fs::path(DOMORA_SHARED_DIR) / "cept-pages";
    if (!fs::is_directory(dir))
        dir = fs::path(DOMORA_SOURCE_DIR) / "tests/zentel/fixtures/btx-pages";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".cept")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::uint8_t>> all;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        all.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

// A centre that sends one page, a piece each time the window is told of input.
class PageLine final : public SerialLine {
public:
    PageLine(const std::vector<std::uint8_t>& bytes, std::size_t piece)
        : bytes_(bytes), piece_(piece) {}
    std::size_t read(std::span<std::uint8_t> into) override {
        const std::size_t n = std::min({into.size(), ready_, bytes_.size() - at_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, into.begin());
        at_ += n;
        ready_ -= n;
        return n;
    }
    void arrive() { ready_ = piece_; }
    bool write(std::uint8_t) override { return true; }
    void discardInput() override {}
    bool done() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t piece_;
    std::size_t ready_ = 0;
    std::size_t at_ = 0;
};

struct Window {
    std::vector<std::uint32_t> pixels;
    ZentelSurface surface{};
    std::deque<std::uint16_t> posted;
    long repaints = 0;
    long rows = 0;
    int cellHeight = 17;

    ZentelHost host() {
        ZentelHost h{};
        h.user = this;
        h.postMessage = [](void* u, std::uint16_t m, std::uint16_t, std::uint32_t) {
            self(u).posted.push_back(m);
        };
        h.surface = [](void* u) { return &self(u).surface; };
        h.repaint = [](void* u, std::int32_t, std::int32_t, std::int32_t, std::int32_t height) {
            ++self(u).repaints;
            self(u).rows += (height + self(u).cellHeight - 1) / self(u).cellHeight;
        };
        h.fontDirectory = DOMORA_SOURCE_DIR "/fonts";
        return h;
    }
    static Window& self(void* u) { return *static_cast<Window*>(u); }
};

void BM_TerminalPaintsPerPage(benchmark::State& state) {
    ::setenv("DOMORA_COM1", "/nonexistent/domora-bench-port", 1); // never a real device
    const auto all = pages();
    long repaints = 0, rows = 0, received = 0;
    for (auto _ : state) {
        for (const auto& page : all) {
            AccessConfig config;
            config.port = 1;
            Terminal terminal(config);
            int w = 640, h = 480;
            terminal.newSize(w, h);
            Window window;
            window.pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
            window.surface = {window.pixels.data(), w, h, w};
            int left = 0, top = 0;
            terminal.margins(left, top);
            window.cellHeight = (h - 2 * top) / kRows;
            terminal.setUpWindow(window.host());
            auto line = std::make_unique<PageLine>(page, static_cast<std::size_t>(state.range(0)));
            PageLine& source = *line;
            terminal.connection().attachRawLine(std::move(line));
            terminal.logOn(); // the dial's reset, then the line is read
            window.posted.clear();
            window.repaints = window.rows = 0; // the window's first paint is not the page's
            while (!source.done() || !window.posted.empty()) {
                source.arrive();
                terminal.serialInput();
                while (!window.posted.empty()) {
                    const std::uint16_t m = window.posted.front();
                    window.posted.pop_front();
                    if (m == ZENTEL_MSG_DECODE)
                        terminal.decodeMessage();
                }
            }
            repaints += window.repaints;
            rows += window.rows;
            ++received;
        }
    }
    state.counters["repaints_per_page"] = static_cast<double>(repaints) / received;
    state.counters["rows_per_page"] = static_cast<double>(rows) / received;
}
// The page in pieces of 64 bytes (a slow line), of 1 KiB (a TCP centre) and whole.
BENCHMARK(BM_TerminalPaintsPerPage)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

// Decoding throughput of the videotex page decoder: the real pages of the shared test data
// (when they are there) and synthetic worst cases.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "zentel/page_decoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::vector<std::uint8_t>> realPages() {
    std::vector<std::vector<std::uint8_t>> pages;
    const fs::path dir = fs::path(DOMORA_SHARED_DIR) / "cept-pages";
    if (!fs::is_directory(dir))
        return pages;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".cept")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
}

struct Decoder {
    std::unique_ptr<zentel::Presentation> p = std::make_unique<zentel::Presentation>();
    std::unique_ptr<zentel::PageBuffer> page = std::make_unique<zentel::PageBuffer>();
    zentel::PageDecoder decoder{*p, *page};
};

void decodeAll(benchmark::State& state, const std::vector<std::vector<std::uint8_t>>& pages) {
    Decoder d;
    std::size_t bytes = 0;
    for (const auto& page : pages)
        bytes += page.size();
    for (auto _ : state) {
        for (const auto& page : pages)
            zentel::decodeBytes(d.decoder, *d.page, page);
        benchmark::DoNotOptimize(d.p->screen.chars(1, 1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_RealPages(benchmark::State& state) {
    static const auto pages = realPages();
    if (pages.empty()) {
        state.SkipWithError("the real pages are not here");
        return;
    }
    decodeAll(state, pages);
}
BENCHMARK(BM_RealPages);

std::vector<std::uint8_t> repeated(std::initializer_list<std::uint8_t> head,
                                   std::initializer_list<std::uint8_t> body, std::size_t size) {
    std::vector<std::uint8_t> bytes(head);
    while (bytes.size() < size)
        bytes.insert(bytes.end(), body);
    return bytes;
}

// Parallel double-size characters, each with new attributes, multiplied by REP: every
// character writes six attributes with their re-established values.
void BM_ParallelRepeats(benchmark::State& state) {
    decodeAll(state, {repeated({0x1B, 0x22, 0x41},
                               {0x8F, 0x81, 0x9D, 0x9A, 0x98, 0x92, 'x', 0x12, 0x7F, 0x8C, 0x87,
                                0x9C, 0x99, 0x9F, 0x9E, 'y', 0x12, 0x7F},
                               64 * 1024)});
}
BENCHMARK(BM_ParallelRepeats);

// Serial attributes at column 40 of rows that hold only inheritance markers: every write
// looks 39 cells to the left.
void BM_SerialAttributesAtTheRowEnd(benchmark::State& state) {
    decodeAll(state, {repeated({0x1F, 0x2F, 0x41},
                               {0x1F, 0x45, 0x68, 0x81, 0x1F, 0x46, 0x68, 0x9D, 0x1F, 0x47, 0x68,
                                0x8D, 0x1F, 0x48, 0x68, 0x9A, 0x0C},
                               64 * 1024)});
}
BENCHMARK(BM_SerialAttributesAtTheRowEnd);

// One endless DRCS transfer: a full character of 12 x 10 pixels every two bytes.
void BM_DrcsTransfer(benchmark::State& state) {
    decodeAll(state, {repeated({0x1F, 0x23, 0x21}, {0x30, 0x2F}, 64 * 1024)});
}
BENCHMARK(BM_DrcsTransfer);

// Full-row attributes and colour transfers.
void BM_RowsAndColours(benchmark::State& state) {
    decodeAll(state,
              {repeated({}, {0x1B, 0x23, 0x21, 0x41, 0x1B, 0x23, 0x21, 0x54, 0x1B, 0x23, 0x20,
                             0x52, 0x1F, 0x26, 0x31, 0x36, 0x47, 0x7F, 0x64, 0x64, 0x0A},
                        64 * 1024)});
}
BENCHMARK(BM_RowsAndColours);

} // namespace

// The page renderer at the largest cell size (15 x 21): a full page of text, mosaics and
// DRCS of one, two and four planes in changing colours, and one dirty row of it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "zentel/page_renderer.h"

namespace {

using namespace zentel;

const VideotexFonts& fonts() {
    static const VideotexFonts set = [] {
        std::string error;
        auto loaded = loadVideotexFonts(std::string(DOMORA_SOURCE_DIR) + "/fonts", error);
        if (!loaded) {
            std::cerr << error << '\n';
            std::exit(1);
        }
        return *loaded;
    }();
    return set;
}

// Rows 1-8 DRCS (a different character in every cell, planes 1, 2 and 4 by turns), rows 9-16
// text, rows 17-24 block and smooth mosaics, colours changing every few columns, and a
// double-height band.
std::unique_ptr<Presentation> busyPage() {
    auto p = std::make_unique<Presentation>();
    for (int code = 0x21; code <= 0x7F; ++code) {
        DrcsCharacter c;
        c.planeCount = static_cast<std::uint8_t>(code % 3 == 0 ? 1 : code % 3 == 1 ? 2 : 4);
        for (int plane = 0; plane < c.planeCount; ++plane)
            for (int r = 0; r < kDrcsMaxRows; ++r)
                c.planes[static_cast<std::size_t>(plane)][static_cast<std::size_t>(r)] =
                    static_cast<std::uint16_t>((code * 2654435761u >> (r + plane)) & 0x1FFE);
        p->drcs.store(code, c);
    }
    ScreenModel& s = p->screen;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            CharCell& ch = s.chars(column, row);
            AttributeCell& a = s.attributes(column, row);
            if (row <= 8) {
                a.setMode = set_mode::kDrcs;
                ch.code = static_cast<std::uint8_t>(0x21 + (row * kColumns + column) % 0x5E);
            } else if (row <= 16) {
                a.setMode = set_mode::kText;
                ch.code = static_cast<std::uint8_t>(0x41 + (row + column) % 26);
                ch.diacritic = column % 7 == 0 ? 8 : 0;
            } else {
                a.setMode = column % 2 ? set_mode::kMosaic : set_mode::kSmoothMosaic;
                ch.code = static_cast<std::uint8_t>(0x20 + (row * 7 + column) % 0x60);
            }
            if (column % 4 == 1) {
                s.colours(column, row).foreground = static_cast<std::uint8_t>(column % 8);
                s.colours(column, row).charBackground = static_cast<std::uint8_t>(row % 8);
            }
        }
    s.attributes(1, 12).size = size::kDoubleHeight;
    return p;
}

struct Screen {
    std::unique_ptr<Presentation> page = busyPage();
    LayoutChoice layout = chooseLayout(1000, 700);
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(
        static_cast<std::size_t>(layout.clientWidth) * layout.clientHeight);
    Framebuffer target{pixels.data(), layout.clientWidth, layout.clientHeight, layout.clientWidth};
    PageRenderer renderer{&fonts()};
    Screen() { renderer.setLayout(layout.layout); }
};

void BM_FullPage(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.page->screen.markAllDirty();
        screen.renderer.drawDirtyRows(*screen.page, screen.target);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}
BENCHMARK(BM_FullPage)->Unit(benchmark::kMicrosecond);

void BM_OneDirtyRow(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.page->screen.markRowDirty(static_cast<int>(state.range(0)));
        screen.renderer.drawDirtyRows(*screen.page, screen.target);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}
BENCHMARK(BM_OneDirtyRow)->Arg(4)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

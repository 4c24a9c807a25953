// Feeds arbitrary bytes to the videotex page decoder, in pieces whose sizes the first byte
// chooses, so that sequences are cut at every point. Afterwards every cell and table entry
// must lie in its range, as the renderer trusts them to.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "zentel/page_decoder.h"
#include "zentel/screen_text.h"

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// Reads what a renderer reads when it draws the dirty rows.
struct ReadingHooks : zentel::RenderHooks {
    zentel::Presentation* p = nullptr;
    unsigned sum = 0;
    void drawDirtyRows() override {
        for (int row = 1; row <= zentel::kRows; ++row) {
            if (!p->screen.rowDirty(row))
                continue;
            for (const zentel::CellView& c : p->screen.effectiveRow(row))
                sum += p->clut[c.foreground].red + p->drcs[c.code].planeCount;
            p->screen.clearRowDirty(row);
        }
        p->screen.clearAnyDirty();
    }
};

struct CountingSink : zentel::TransparentDataSink {
    unsigned sum = 0;
    void transparentBlock(std::span<const std::uint8_t> block) override {
        require(block.size() <= static_cast<std::size_t>(zentel::kTransparentBlockMax));
        for (std::uint8_t b : block)
            sum += b;
    }
    void cutBlock(std::span<const std::uint8_t> start) override {
        require(start.size() == static_cast<std::size_t>(zentel::kTransparentBlockMax));
        sum += start.size();
    }
};

void checkRanges(const zentel::Presentation& p) {
    using namespace zentel;
    for (int row = 1; row <= kRows; ++row) {
        const auto cells = p.screen.effectiveRow(row);
        for (int column = 1; column <= kColumns; ++column) {
            const CellView& c = cells[column - 1];
            require(c.code >= 0x20 && c.code <= 0x7F && c.diacritic <= 15);
            require(c.setMode <= 5 && c.size <= 3 && c.flashMode <= 3 && c.flashRate <= 6);
            require(c.lining <= 1 && c.protect <= 1 && c.polarity <= 1 && c.conceal <= 1);
            require(c.rowBackground < kClutSize && c.charBackground < kClutSize &&
                    c.foreground < kClutSize);
        }
        (void)stringFromScreenFilter(p.screen, p.drcs, 1, row, kColumns, 0x232E);
        for (int column = 1; column <= kColumns; ++column)
            require(stringAt(p.screen, column, row).size() <= kColumns);
    }
    for (std::uint8_t entry : p.dclut.entries)
        require(entry < kClutSize);
    for (int code = kDrcsFirstCode; code < kDrcsFirstCode + kDrcsCount; ++code) {
        const DrcsCharacter& d = p.drcs[code];
        require((d.width == 6 || d.width == 12) && d.height <= kDrcsMaxRows);
    }
    const TerminalState& s = p.state;
    require(s.gl >= 0 && s.gl <= 4 && s.gr >= 0 && s.gr <= 4);
    require(s.drcsSets <= 0x0F && s.colourTable >= 0 && s.colourTable <= 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 23 + 1;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);

    auto p = std::make_unique<zentel::Presentation>();
    auto page = std::make_unique<zentel::PageBuffer>();
    ReadingHooks hooks;
    hooks.p = p.get();
    p->hooks = &hooks;
    CountingSink sink;
    zentel::PageDecoder decoder(*p, *page);
    decoder.setTransparentDataSink(&sink);

    while (!bytes.empty()) {
        const std::size_t n = bytes.size() < piece ? bytes.size() : piece;
        zentel::decodeBytes(decoder, *page, bytes.first(n));
        require(page->readIndex() == page->committedEnd());
        bytes = bytes.subspan(n);
    }
    checkRanges(*p);
    return static_cast<int>((hooks.sum + sink.sum) & 0);
}

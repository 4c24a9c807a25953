#include "zentel/page_renderer.h"

#include "cell_painting.h"

namespace zentel {
namespace {

constexpr std::uint32_t kWhite = packPixel({255, 255, 255});
constexpr std::uint32_t kBlack = packPixel({0, 0, 0});
constexpr int kAccentBase = 0xA0; // text-face position of the G2 accent with diacritic 0
constexpr int kUndefinedSmoothMosaic = 0xBE;

struct Glyph {
    bool mosaicFace;
    int position;
};

// Where the character of a cell lies in the two faces, by set mode (0-4).
Glyph glyphFor(int setMode, int code) {
    switch (setMode) {
    case set_mode::kMosaic:
        return {true, code};
    case set_mode::kSupplementary:
        return {false, code + 0x60};
    case set_mode::kSmoothMosaic:
        if (code >= 0x40)
            return {true, code + 0x40};
        return {true, code == 0x20 ? 0x20 : kUndefinedSmoothMosaic};
    case set_mode::kSerialMosaic:
        return {!(code >= 0x40 && code <= 0x5F), code};
    default:
        return {false, code};
    }
}

// A flag byte: value 0 sets the flag, 1 clears it, the marker keeps the previous cell's.
bool runningFlag(std::uint8_t byte, bool previous, std::uint8_t onValue) {
    if (byte == onValue)
        return true;
    if (byte == kInheritFlag)
        return previous;
    return false;
}

// What carries over from one cell of a row to the next.
struct RowRun {
    std::uint8_t rowBackground = 0;
    std::uint8_t charBackground = 0;
    std::uint8_t foreground = 7;
    int width = 1; // in cells
    int height = 1;
    bool concealed = false;
    bool underlined = false;
    bool inverted = false;
    int lastSetMode = set_mode::kText;

    // Colour bytes other than the marker are taken; transparent shows the row background.
    void takeColours(const ColourCell& c) {
        if (c.rowBackground != kInheritColour)
            rowBackground = c.rowBackground;
        if (c.charBackground != kInheritColour)
            charBackground = c.charBackground;
        if (c.foreground != kInheritColour)
            foreground = c.foreground;
        if (charBackground == kTransparent)
            charBackground = rowBackground;
        if (foreground == kTransparent)
            foreground = rowBackground;
    }
};

// The running cell size of a row: the cell's own size byte, the marker keeps the last.
void takeSize(std::uint8_t sizeByte, int& width, int& height) {
    if (sizeByte <= size::kDoubleSize) {
        width = (sizeByte & size::kDoubleWidth) ? 2 : 1;
        height = (sizeByte & size::kDoubleHeight) ? 2 : 1;
    }
}

} // namespace

// Only a character that is drawn covers the cells below it: one whose own cell is covered
// is not drawn, so it covers nothing (stacked double sizes show every other row).
Coverage coverageOf(const ScreenModel& s) {
    Coverage covered{};
    for (int row = 1; row < kRows; ++row) {
        int width = 1, height = 1;
        for (int x = 1; x <= kColumns; ++x) {
            takeSize(s.attributes(x, row).size, width, height);
            const int w = x == kColumns ? 1 : width;
            if (covered[row - 1][x])
                continue;
            if (height == 2) {
                covered[row][x] = true;
                if (w == 2)
                    covered[row][x + 1] = true;
            }
            if (w == 2)
                ++x;
        }
    }
    return covered;
}

PageRenderer::PageRenderer(const VideotexFonts* fonts)
    : fonts_(fonts), drcsCache_(std::make_unique<DrcsGlyphCache>()) {}

PageRenderer::~PageRenderer() = default;

void PageRenderer::invalidateDrcsCache() {
    drcsCache_->valid = false;
}

std::pair<int, int> PageRenderer::drawDirtyRows(Presentation& p, const Framebuffer& target,
                                                int firstRow, int furtherRows, int lastColumn) {
    std::pair<int, int> drawn{0, 0};
    if (!fonts_ || !p.screen.anyDirty() || !target.pixels)
        return drawn;
    const int last = std::min(kRows, firstRow + furtherRows);
    lastColumn = std::min(lastColumn, kColumns);
    // A row whose covered cells changed is drawn again too.
    const Coverage covered = coverageOf(p.screen);
    for (int row = std::max(1, firstRow); row <= last; ++row) {
        if (!p.screen.rowDirty(row) && covered[row - 1] == covered_[row - 1])
            continue;
        drawRow(p, target, row, lastColumn, covered[row - 1]);
        drawn = {drawn.first ? drawn.first : row, row};
        p.screen.clearRowDirty(row);
    }
    covered_ = covered;
    p.screen.clearAnyDirty();
    return drawn;
}

void PageRenderer::drawRow(const Presentation& p, const Framebuffer& target, int row,
                           int lastColumn, const CoveredRow& covered) {
    const ScreenModel& s = p.screen;
    const BitmapFont& textFace = fonts_->text(layout_.fontPair);
    const BitmapFont& mosaicFace = fonts_->mosaic(layout_.fontPair);
    const int cw = layout_.cellWidth, ch = layout_.cellHeight;
    if (textFace.cellWidth() != cw || textFace.cellHeight() != ch)
        return; // a layout that does not belong to these fonts
    const bool blinkShowsCursor = p.state.blinkPhase % 2 == 0;
    const Position mark = p.state.cursorMark;
    CellPixels cell(cw, ch);
    RowRun run;

    for (int x = 1; x <= lastColumn; ++x) {
        run.takeColours(s.colours(x, row));
        const AttributeCell& a = s.attributes(x, row);
        takeSize(a.size, run.width, run.height);
        int width = x == kColumns ? 1 : run.width;
        int height = run.height;

        run.concealed = runningFlag(a.conceal, run.concealed, 0);
        run.underlined = runningFlag(a.lining, run.underlined, 0);
        run.inverted = runningFlag(a.polarity, run.inverted, 0);

        std::uint32_t fg = kWhite, bg = kBlack;
        if (p.switches.colour) {
            fg = packPixel(p.clut[run.foreground]);
            bg = packPixel(p.clut[run.charBackground]);
        }
        bool swap = run.inverted;
        if (mark == Position{x, row} && blinkShowsCursor)
            swap = !swap;
        if (swap)
            std::swap(fg, bg);

        if (!p.switches.size)
            width = height = 1;

        if (!covered[x]) {
            const int px = layout_.leftMargin + (x - 1) * cw;
            const int py = layout_.topMargin + (row - 1) * ch;
            const CharCell& c = s.chars(x, row);
            const bool drcs = a.setMode == set_mode::kDrcs && p.drcs.defined(c.code);
            if (run.concealed || (drcs && !p.switches.graphics)) {
                cell.fill(bg);
            } else if (drcs) {
                if (!paintDrcs(cell, p.drcs, c.code, fg, bg, p.clut, p.dclut, *drcsCache_))
                    readCell(cell, target, px, py); // shows what was there before
            } else {
                const int mode = a.setMode > set_mode::kSerialMosaic ? run.lastSetMode : a.setMode;
                run.lastSetMode = mode;
                const Glyph g = glyphFor(mode, c.code);
                paintGlyph(cell, g.mosaicFace ? mosaicFace : textFace, g.position, fg, bg);
                if (c.diacritic != 0)
                    paintGlyphOver(cell, textFace, kAccentBase + c.diacritic, fg);
                if (run.underlined)
                    paintGlyphOver(cell, textFace, '_', fg);
            }
            putCell(cell, target, px, py, width, height);
        }

        // A double-width character takes the next column too: only its colours count.
        if (width == 2 && !covered[x] && x + 1 <= lastColumn) {
            ++x;
            run.takeColours(s.colours(x, row));
        }
    }
}

void markCursorMarkRowDirty(Presentation& p) {
    const Position mark = p.state.cursorMark;
    if (ScreenModel::onScreen(mark.column, mark.row))
        p.screen.markRowDirty(mark.row);
}

} // namespace zentel

#include "cell_painting.h"

#include <algorithm>

namespace zentel {

void CellPixels::fill(std::uint32_t colour) {
    std::fill_n(pixels.begin(), width * height, colour);
}

void paintGlyph(CellPixels& cell, const BitmapFont& font, int position, std::uint32_t foreground,
                std::uint32_t background) {
    for (int y = 0; y < cell.height; ++y) {
        const std::uint32_t bits = font.row(position, y);
        std::uint32_t* out = cell.row(y);
        for (int x = 0; x < cell.width; ++x)
            out[x] = (bits >> x & 1u) ? foreground : background;
    }
}

void paintGlyphOver(CellPixels& cell, const BitmapFont& font, int position,
                    std::uint32_t foreground) {
    for (int y = 0; y < cell.height; ++y) {
        const std::uint32_t bits = font.row(position, y);
        if (bits == 0)
            continue;
        std::uint32_t* out = cell.row(y);
        for (int x = 0; x < cell.width; ++x)
            if (bits >> x & 1u)
                out[x] = foreground;
    }
}

bool paintDrcs(CellPixels& cell, const DrcsTable& drcs, int code, std::uint32_t foreground,
               std::uint32_t background, const Clut& clut, const Dclut& dclut,
               DrcsGlyphCache& cache) {
    const DrcsCharacter& c = drcs[code];
    const int planes = c.planeCount;
    if ((planes != 1 && planes != 2 && planes != 4) || c.width < 1 || c.width > 15 ||
        c.height < 1 || c.height > kDrcsMaxRows)
        return false;
    // The colour of each plane-bit combination.
    std::array<std::uint32_t, 16> palette{};
    if (planes == 1) {
        palette[0] = background;
        palette[1] = foreground;
    } else {
        const int first = planes == 2 ? 0 : 4;
        for (int i = 0; i < (1 << planes); ++i)
            palette[static_cast<std::size_t>(i)] =
                packPixel(clut[dclut.entries[static_cast<std::size_t>(first + i)]]);
    }
    if (cache.valid && cache.code == code && cache.glyph.width == cell.width &&
        cache.glyph.height == cell.height && cache.palette == palette && cache.character == c) {
        cell = cache.glyph;
        return true;
    }
    // Each cell pixel takes the DRCS pixel it falls on: the glyph painted at its own
    // resolution and stretched to the cell.
    std::array<int, CellPixels::kMax> columnOf{};
    for (int x = 0; x < cell.width; ++x)
        columnOf[static_cast<std::size_t>(x)] = x * c.width / cell.width + 1;
    for (int y = 0; y < cell.height; ++y) {
        const int r = y * c.height / cell.height;
        std::uint32_t* out = cell.row(y);
        for (int x = 0; x < cell.width; ++x) {
            const int k = columnOf[static_cast<std::size_t>(x)];
            unsigned index = 0;
            for (int plane = planes - 1; plane >= 0; --plane)
                index =
                    index << 1 |
                    (c.planes[static_cast<std::size_t>(plane)][static_cast<std::size_t>(r)] >> k &
                     1u);
            out[x] = palette[index];
        }
    }
    cache.valid = true;
    cache.code = code;
    cache.palette = palette;
    cache.character = c;
    cache.glyph = cell;
    return true;
}

void readCell(CellPixels& cell, const Framebuffer& target, int x, int y) {
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            cell.row(j)[i] = target.contains(x + i, y + j) ? target.row(y + j)[x + i] : 0xFF000000u;
}

void putCell(const CellPixels& cell, const Framebuffer& target, int x, int y, int across,
             int down) {
    const int right = std::min(target.width, x + cell.width * across);
    const int left = std::max(0, x);
    if (left >= right)
        return;
    for (int j = 0; j < cell.height * down; ++j) {
        const int ty = y + j;
        if (ty < 0)
            continue;
        if (ty >= target.height)
            break;
        const std::uint32_t* in = cell.row(j / down);
        std::uint32_t* out = target.row(ty);
        if (across == 1) {
            std::copy(in + (left - x), in + (right - x), out + left);
        } else {
            for (int tx = left; tx < right; ++tx)
                out[tx] = in[(tx - x) / across];
        }
    }
}

} // namespace zentel

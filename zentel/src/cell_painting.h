#pragma once
// Painting one cell: glyphs of the bitmap faces and DRCS characters into a cell-sized pixel
// buffer, and that buffer into the framebuffer, enlarged for the size attributes.

#include <array>
#include <cstdint>

#include "zentel/bitmap_font.h"
#include "zentel/colour_tables.h"
#include "zentel/drcs_table.h"
#include "zentel/framebuffer.h"

namespace zentel {

struct CellPixels {
    static constexpr int kMax = BitmapFont::kMaxCell;
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, kMax * kMax> pixels{};

    CellPixels() = default;
    CellPixels(int w, int h) : width(w), height(h) {}
    std::uint32_t* row(int y) { return pixels.data() + y * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + y * width; }
    void fill(std::uint32_t colour);
};

// The glyph with its background (opaque) or only its set pixels (transparent).
void paintGlyph(CellPixels& cell, const BitmapFont& font, int position, std::uint32_t foreground,
                std::uint32_t background);
void paintGlyphOver(CellPixels& cell, const BitmapFont& font, int position,
                    std::uint32_t foreground);

// The last DRCS glyph painted. It keeps its own copy of the pixels, and its key holds
// everything they came from, so a hit can never hand out a stale glyph.
struct DrcsGlyphCache {
    bool valid = false;
    int code = 0;
    // The colour of each combination of plane bits it was painted with: background and
    // foreground for one plane, Clut colours through the Dclut for two and four.
    std::array<std::uint32_t, 16> palette{};
    DrcsCharacter character;
    CellPixels glyph;
};

// Paints DRCS character `code` to fill the cell: one plane in the foreground and background
// colours, two and four planes through the Dclut and the Clut. Returns false, leaving the
// cell alone, for a plane count other than 1, 2 and 4.
bool paintDrcs(CellPixels& cell, const DrcsTable& drcs, int code, std::uint32_t foreground,
               std::uint32_t background, const Clut& clut, const Dclut& dclut,
               DrcsGlyphCache& cache);

// The framebuffer's pixels of a cell, for a cell that shows what was there before.
void readCell(CellPixels& cell, const Framebuffer& target, int x, int y);

// Copies the cell to (x, y), each pixel repeated `across` times across and `down` times down.
void putCell(const CellPixels& cell, const Framebuffer& target, int x, int y, int across, int down);

} // namespace zentel

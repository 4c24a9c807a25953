#pragma once
// The glyphs of the mosaic face, drawn from their geometry: the 2 x 3 block mosaics of G1, the
// smooth (diagonal) mosaics of G1 and G3 on the same grid, and the line-drawing signs of G3.

#include "glyph_bitmap.h"

namespace fonttool {

// The glyph at a code position of the mosaic face (0x20-0x7F G1, 0x80-0xBF G3 0x40-0x7F);
// blank where the face has nothing.
GlyphBitmap mosaicGlyph(int position, int cellWidth, int cellHeight);

} // namespace fonttool

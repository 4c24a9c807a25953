#pragma once
// Writes a character-cell font in the Glyph Bitmap Distribution Format (BDF 2.1).

#include <map>
#include <ostream>
#include <string>

#include "glyph_bitmap.h"

namespace fonttool {

struct CellFont {
    std::string familyName; // the face name, kept in FAMILY_NAME
    int cellWidth = 0;
    int cellHeight = 0;
    int ascent = 0; // rows above the baseline; the rest of the cell lies below it
    std::string copyright;
    std::map<int, GlyphBitmap> glyphs; // by code position, each cellWidth x cellHeight
};

void writeBdf(std::ostream& out, const CellFont& font);

} // namespace fonttool

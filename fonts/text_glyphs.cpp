#include "text_glyphs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fonttool {

struct TextRasteriser::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

TextRasteriser::TextRasteriser(std::unique_ptr<Library> lib) : lib_(std::move(lib)) {}
TextRasteriser::~TextRasteriser() = default;

std::unique_ptr<TextRasteriser> TextRasteriser::open(const std::string& path, std::string& error) {
    auto lib = std::make_unique<Library>();
    if (FT_Init_FreeType(&lib->library) != 0) {
        error = "cannot initialise FreeType";
        return nullptr;
    }
    if (FT_New_Face(lib->library, path.c_str(), 0, &lib->face) != 0) {
        error = "cannot open font " + path;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(lib->face) || !FT_IS_FIXED_WIDTH(lib->face)) {
        error = path + " is not a scalable fixed-pitch font";
        return nullptr;
    }
    return std::unique_ptr<TextRasteriser>(new TextRasteriser(std::move(lib)));
}

bool TextRasteriser::setCell(int cellWidth, int cellHeight) {
    FT_Face face = lib_->face;
    const double unitsPerEm = face->units_per_EM;
    FT_Pos advanceUnits = 0;
    if (FT_Load_Char(face, U'M', FT_LOAD_NO_SCALE) == 0)
        advanceUnits = face->glyph->advance.x;
    if (advanceUnits <= 0)
        return false;
    // Width: the advance fills the cell.
    const auto xPixels = static_cast<FT_UInt>(std::floor(cellWidth * unitsPerEm / advanceUnits));
    // Height: start from ascender plus descender filling the cell and shrink until an accented
    // capital and the deepest descender fit in it as hinted.
    const double span = face->ascender - face->descender;
    auto yPixels = static_cast<FT_UInt>(std::lround(cellHeight * unitsPerEm / span));
    for (; yPixels > 4; --yPixels) {
        if (FT_Set_Pixel_Sizes(face, xPixels, yPixels) != 0)
            return false;
        int above = 0, below = 0;
        for (char32_t c : {U'\u00C4', U'\u00C5', U'\u00C9', U'M'})
            if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
                above = std::max(above, face->glyph->bitmap_top);
        for (char32_t c : {U'g', U'j', U'p', U'y', U'_', U'\u00C7'})
            if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
                below = std::max(below, static_cast<int>(face->glyph->bitmap.rows) -
                                            face->glyph->bitmap_top);
        if (above + below <= cellHeight) {
            baseline_ = cellHeight - below;
            break;
        }
    }
    if (yPixels <= 4)
        return false;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    const int advance = static_cast<int>(face->size->metrics.max_advance >> 6);
    left_ = std::max(0, (cellWidth - advance) / 2);
    return true;
}

bool TextRasteriser::hasCharacter(char32_t c) const {
    return FT_Get_Char_Index(lib_->face, c) != 0;
}

std::optional<GlyphBitmap> TextRasteriser::character(char32_t c) const {
    FT_Face face = lib_->face;
    if (!hasCharacter(c))
        return std::nullopt;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    GlyphBitmap out(cellWidth_, cellHeight_);
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return out;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col)
            if (line[col / 8] & (0x80 >> (col % 8)))
                out.set(left_ + slot->bitmap_left + static_cast<int>(col),
                        baseline_ - slot->bitmap_top + static_cast<int>(row));
    }
    return out;
}

std::optional<GlyphBitmap> TextRasteriser::accent(char32_t bare, char32_t accented) const {
    const auto base = character(bare);
    const auto full = character(accented);
    if (!base || !full)
        return std::nullopt;
    int top = cellHeight_;
    for (int y = 0; y < cellHeight_ && top == cellHeight_; ++y)
        for (int x = 0; x < cellWidth_; ++x)
            if (base->at(x, y)) {
                top = y;
                break;
            }
    GlyphBitmap out(cellWidth_, cellHeight_);
    for (int y = 0; y < cellHeight_; ++y) {
        if (y >= top && y < baseline_) // the letter's own body
            continue;
        for (int x = 0; x < cellWidth_; ++x)
            if (full->at(x, y) && !base->at(x, y))
                out.set(x, y);
    }
    return out;
}

} // namespace fonttool

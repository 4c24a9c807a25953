#pragma once
// Text glyphs rasterised from an outline font with FreeType, one bit per pixel with the font's
// hinting for monochrome output, scaled separately in x and y so that they fill the cell the
// way a terminal font does.

#include <memory>
#include <optional>
#include <string>

#include "glyph_bitmap.h"

namespace fonttool {

class TextRasteriser {
public:
    // Opens the outline font; empty with a message in `error` when that fails.
    static std::unique_ptr<TextRasteriser> open(const std::string& path, std::string& error);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    // Chooses the scale for a cell of this size; call before drawing.
    bool setCell(int cellWidth, int cellHeight);
    int baseline() const { return baseline_; }

    bool hasCharacter(char32_t c) const;
    // The character in the cell; nothing when the font lacks it.
    std::optional<GlyphBitmap> character(char32_t c) const;
    // A non-spacing accent, taken as the difference between a letter carrying it and the bare
    // letter, at the height it has over a capital (so it clears capitals and small letters).
    std::optional<GlyphBitmap> accent(char32_t bare, char32_t accented) const;

private:
    struct Library;
    explicit TextRasteriser(std::unique_ptr<Library> lib);
    std::unique_ptr<Library> lib_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int baseline_ = 0;
    int left_ = 0;
};

} // namespace fonttool

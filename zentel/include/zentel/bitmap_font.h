#pragma once
// A character-cell bitmap font read from a BDF file: up to 256 glyphs of one cell size.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentel {

class BitmapFont {
public:
    static constexpr int kMaxCell = 32;    // widest and tallest cell accepted
    static constexpr int kPositions = 256; // code positions 0x00-0xFF
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    BitmapFont(std::string familyName, int cellWidth, int cellHeight, int ascent);

    const std::string& familyName() const { return familyName_; }
    int cellWidth() const { return width_; }
    int cellHeight() const { return height_; }
    int ascent() const { return ascent_; }

    // Row y (0 = top) of the glyph at a code position: bit x is pixel column x. Positions
    // without a glyph, and rows outside the cell, are blank.
    std::uint32_t row(int position, int y) const {
        if (position < 0 || position >= kPositions || y < 0 || y >= height_)
            return 0;
        return rows_[static_cast<std::size_t>(position * height_ + y)];
    }
    bool pixel(int position, int x, int y) const {
        return x >= 0 && x < width_ && ((row(position, y) >> x) & 1u) != 0;
    }
    bool hasGlyph(int position) const {
        return position >= 0 && position < kPositions &&
               present_[static_cast<std::size_t>(position)];
    }

    void setPixel(int position, int x, int y);
    void markPresent(int position);

private:
    std::string familyName_;
    int width_;
    int height_;
    int ascent_;
    std::vector<std::uint32_t> rows_;
    std::vector<bool> present_;
};

// Reads a BDF 2.1 font. Fails, with a message naming the line, on anything it cannot take as
// a well-formed character-cell font within the limits above.
std::optional<BitmapFont> parseBdf(std::string_view text, std::string& error);
std::optional<BitmapFont> loadBdfFile(const std::filesystem::path& path, std::string& error);

} // namespace zentel

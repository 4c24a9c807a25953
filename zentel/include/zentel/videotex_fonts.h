#pragma once
// The ten fonts of the page renderer: the text face "MBK (g0, g2)" and the mosaic face
// "MBK (g1, g3)", each in five cell sizes. Pair index p (0, 2, 4, 6, 8) selects a size; font
// number p + 1 is its text face and p + 2 its mosaic face.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "zentel/bitmap_font.h"

namespace zentel {

struct CellSize {
    int width;
    int height;
    friend bool operator==(const CellSize&, const CellSize&) = default;
};

// Width x height in pixels, smallest first.
inline constexpr std::array<CellSize, 5> kFontCellSizes = {
    CellSize{12, 10}, CellSize{12, 12}, CellSize{12, 14}, CellSize{15, 17}, CellSize{15, 21}};

inline constexpr std::string_view kTextFaceName = "MBK (g0, g2)";
inline constexpr std::string_view kMosaicFaceName = "MBK (g1, g3)";

enum class Face { Text, Mosaic };

// The file that holds one face in one size, for example "mbk-g0g2-15x17.bdf".
std::string videotexFontFileName(Face face, CellSize size);

class VideotexFonts {
public:
    // Font number 1-10 in the order (12 x 10: text, mosaic), (12 x 12: ...), ...
    const BitmapFont& font(int number) const {
        return *fonts_[static_cast<std::size_t>(number - 1)];
    }
    const BitmapFont& text(int pairIndex) const { return font(pairIndex + 1); }
    const BitmapFont& mosaic(int pairIndex) const { return font(pairIndex + 2); }
    // Whether the font was read (all are, unless only one pair was asked for).
    bool has(int number) const { return fonts_[static_cast<std::size_t>(number - 1)].has_value(); }

private:
    friend std::optional<VideotexFonts> loadVideotexFonts(const std::filesystem::path&,
                                                          std::string&, std::optional<int>);
    std::array<std::optional<BitmapFont>, 10> fonts_;
};

// Loads the ten fonts from a folder. They count as found only when every one loads, has the
// cell size asked for and carries the requested face name; otherwise nothing is returned and
// `error` names the first that failed. With `onlyPair` (a pair index) only that pair is read
// and the other eight files need only be there: a single page drawn at one size pays for two.
std::optional<VideotexFonts> loadVideotexFonts(const std::filesystem::path& directory,
                                               std::string& error,
                                               std::optional<int> onlyPair = std::nullopt);

} // namespace zentel

#include "zentel/videotex_fonts.h"

#include <initializer_list>

namespace zentel {

std::string videotexFontFileName(Face face, CellSize size) {
    return std::string(face == Face::Text ? "mbk-g0g2-" : "mbk-g1g3-") +
           std::to_string(size.width) + "x" + std::to_string(size.height) + ".bdf";
}

std::optional<VideotexFonts> loadVideotexFonts(const std::filesystem::path& directory,
                                               std::string& error, std::optional<int> onlyPair) {
    VideotexFonts set;
    std::size_t number = 0;
    for (CellSize size : kFontCellSizes) {
        for (Face face : {Face::Text, Face::Mosaic}) {
            const std::string_view wanted = face == Face::Text ? kTextFaceName : kMosaicFaceName;
            if (onlyPair && static_cast<int>(number / 2 * 2) != *onlyPair) {
                std::error_code ec; // the others need only be there
                if (!std::filesystem::is_regular_file(
                        directory / videotexFontFileName(face, size), ec)) {
                    error = "cannot open " + (directory / videotexFontFileName(face, size)).string();
                    return std::nullopt;
                }
                ++number;
                continue;
            }
            auto font = loadBdfFile(directory / videotexFontFileName(face, size), error);
            if (!font)
                return std::nullopt;
            if (font->familyName() != wanted) {
                error = videotexFontFileName(face, size) + ": face \"" + font->familyName() +
                        "\" instead of \"" + std::string(wanted) + "\"";
                return std::nullopt;
            }
            if (font->cellWidth() != size.width || font->cellHeight() != size.height) {
                error = videotexFontFileName(face, size) + ": cell " +
                        std::to_string(font->cellWidth()) + " x " +
                        std::to_string(font->cellHeight()) + " instead of " +
                        std::to_string(size.width) + " x " + std::to_string(size.height);
                return std::nullopt;
            }
            set.fonts_[number++] = std::move(font);
        }
    }
    return set;
}

} // namespace zentel

#include "zentel/videotex_fonts.h"

#include <initializer_list>

namespace zentel {

std::string videotexFontFileName(Face face, CellSize size) {
    return std::string(face == Face::Text ? "mbk-g0g2-" : "mbk-g1g3-") +
           std::to_string(size.width) + "x" + std::to_string(size.height) + ".bdf";
}

std::optional<VideotexFonts> loadVideotexFonts(const std::filesystem::path& directory,
                                               std::string& error) {
    VideotexFonts set;
    std::size_t number = 0;
    for (CellSize size : kFontCellSizes) {
        for (Face face : {Face::Text, Face::Mosaic}) {
            const std::string_view wanted = face == Face::Text ? kTextFaceName : kMosaicFaceName;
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

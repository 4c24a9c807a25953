// make-videotex-fonts: writes the ten videotex bitmap fonts, two faces in five cell sizes.
//
//   make-videotex-fonts OUTLINE_FONT OUTPUT_DIR
//
// The text face takes its glyphs from a fixed-pitch outline font (DejaVu Sans Mono), the mosaic
// face draws every glyph from its geometry.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "bdf_writer.h"
#include "mosaic_glyphs.h"
#include "text_face.h"
#include "text_glyphs.h"

namespace {

using namespace fonttool;

struct CellSize {
    int width, height;
};
// The cell sizes of the five font pairs, width x height in pixels.
constexpr CellSize kCellSizes[] = {{12, 10}, {12, 12}, {12, 14}, {15, 17}, {15, 21}};

constexpr const char* kTextFace = "MBK (g0, g2)";
constexpr const char* kMosaicFace = "MBK (g1, g3)";
constexpr const char* kTextCopyright =
    "Glyphs rasterised from DejaVu Sans Mono: Copyright (c) 2003 by Bitstream, Inc. "
    "(Bitstream Vera); DejaVu changes are in the public domain. See LICENSE-DejaVu.";
constexpr const char* kMosaicCopyright = "Glyphs drawn from their geometry by Domora.";

bool makeTextFont(TextRasteriser& text, CellSize cell, CellFont& font, std::string& error) {
    if (!text.setCell(cell.width, cell.height)) {
        error = "cannot scale the outline font";
        return false;
    }
    font = {kTextFace, cell.width, cell.height, text.baseline(), kTextCopyright, {}};
    for (int position = 0x20; position <= 0xDF; ++position) {
        const TextCell c = textCellAt(position);
        std::optional<GlyphBitmap> glyph;
        switch (c.kind) {
        case TextCell::Kind::Blank:
            glyph = GlyphBitmap(cell.width, cell.height);
            break;
        case TextCell::Kind::Character:
            for (char32_t ch : c.characters)
                if (!glyph && text.hasCharacter(ch))
                    glyph = text.character(ch);
            break;
        case TextCell::Kind::Accent:
            glyph = text.accent(c.characters[0], c.characters[1]);
            break;
        }
        if (!glyph) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "the outline font lacks the glyph for 0x%02X",
                          static_cast<unsigned>(position));
            error = buf;
            return false;
        }
        font.glyphs.emplace(position, std::move(*glyph));
    }
    return true;
}

CellFont makeMosaicFont(CellSize cell, int ascent) {
    CellFont font{kMosaicFace, cell.width, cell.height, ascent, kMosaicCopyright, {}};
    for (int position = 0x20; position <= 0xBF; ++position)
        font.glyphs.emplace(position, mosaicGlyph(position, cell.width, cell.height));
    return font;
}

std::string fileName(const char* face, CellSize cell) {
    const std::string sets = std::string(face) == kTextFace ? "g0g2" : "g1g3";
    return "mbk-" + sets + "-" + std::to_string(cell.width) + "x" + std::to_string(cell.height) +
           ".bdf";
}

bool write(const std::string& dir, const CellFont& font, CellSize cell) {
    const std::string path = dir + "/" + fileName(font.familyName.c_str(), cell);
    std::ofstream out(path, std::ios::binary);
    writeBdf(out, font);
    out.close();
    if (!out) {
        std::cerr << "make-videotex-fonts: cannot write " << path << '\n';
        return false;
    }
    std::cout << path << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-videotex-fonts OUTLINE_FONT OUTPUT_DIR\n";
        return 2;
    }
    std::string error;
    auto text = TextRasteriser::open(argv[1], error);
    if (!text) {
        std::cerr << "make-videotex-fonts: " << error << '\n';
        return 1;
    }
    for (CellSize cell : kCellSizes) {
        CellFont textFont;
        if (!makeTextFont(*text, cell, textFont, error)) {
            std::cerr << "make-videotex-fonts: " << error << '\n';
            return 1;
        }
        if (!write(argv[2], textFont, cell) ||
            !write(argv[2], makeMosaicFont(cell, textFont.ascent), cell))
            return 1;
    }
    return 0;
}

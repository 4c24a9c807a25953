#include "bdf_writer.h"

#include <cmath>
#include <cstdio>

namespace fonttool {
namespace {

// XLFD fields may not hold '-', ',' or quotes.
std::string xlfdField(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != ',' && c != '"' && c != '(' && c != ')')
            out += c;
    return out;
}

std::string hexRow(const GlyphBitmap& g, int y) {
    const int bytes = (g.width + 7) / 8;
    std::string out;
    for (int b = 0; b < bytes; ++b) {
        unsigned v = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (g.at(b * 8 + bit, y))
                v |= 0x80u >> bit;
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", v);
        out += buf;
    }
    return out;
}

} // namespace

void writeBdf(std::ostream& out, const CellFont& f) {
    const int descent = f.cellHeight - f.ascent;
    const long swidth = std::lround(f.cellWidth * 1000.0 / f.cellHeight);
    out << "STARTFONT 2.1\n";
    out << "FONT -Domora-" << xlfdField(f.familyName) << "-Medium-R-Normal--" << f.cellHeight << '-'
        << f.cellHeight * 10 << "-72-72-C-" << f.cellWidth * 10 << "-MBK-FontSpecific\n";
    out << "SIZE " << f.cellHeight << " 72 72\n";
    out << "FONTBOUNDINGBOX " << f.cellWidth << ' ' << f.cellHeight << " 0 " << -descent << '\n';
    out << "STARTPROPERTIES 18\n";
    out << "FOUNDRY \"Domora\"\n";
    out << "FAMILY_NAME \"" << f.familyName << "\"\n";
    out << "WEIGHT_NAME \"Medium\"\n";
    out << "SLANT \"R\"\n";
    out << "SETWIDTH_NAME \"Normal\"\n";
    out << "ADD_STYLE_NAME \"\"\n";
    out << "PIXEL_SIZE " << f.cellHeight << '\n';
    out << "POINT_SIZE " << f.cellHeight * 10 << '\n';
    out << "RESOLUTION_X 72\n";
    out << "RESOLUTION_Y 72\n";
    out << "SPACING \"C\"\n";
    out << "AVERAGE_WIDTH " << f.cellWidth * 10 << '\n';
    out << "CHARSET_REGISTRY \"MBK\"\n";
    out << "CHARSET_ENCODING \"FontSpecific\"\n";
    out << "FONT_ASCENT " << f.ascent << '\n';
    out << "FONT_DESCENT " << descent << '\n';
    out << "DEFAULT_CHAR 32\n";
    out << "COPYRIGHT \"" << f.copyright << "\"\n";
    out << "ENDPROPERTIES\n";
    out << "CHARS " << f.glyphs.size() << '\n';
    for (const auto& [position, g] : f.glyphs) {
        char name[16];
        std::snprintf(name, sizeof name, "c%02X", static_cast<unsigned>(position));
        out << "STARTCHAR " << name << '\n';
        out << "ENCODING " << position << '\n';
        out << "SWIDTH " << swidth << " 0\n";
        out << "DWIDTH " << f.cellWidth << " 0\n";
        out << "BBX " << f.cellWidth << ' ' << f.cellHeight << " 0 " << -descent << '\n';
        out << "BITMAP\n";
        for (int y = 0; y < f.cellHeight; ++y)
            out << hexRow(g, y) << '\n';
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
}

} // namespace fonttool

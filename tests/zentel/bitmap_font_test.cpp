#include "zentel/bitmap_font.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using zentel::BitmapFont;
using zentel::parseBdf;

// A 4 x 5 cell, ascent 4: glyph 0x41 a 2 x 2 box sitting one row above the baseline and one
// column in; glyph 0x42 the whole cell; glyph 300 lies outside the positions kept.
const std::string kSmallFont = R"(STARTFONT 2.1
FONT -test-small
SIZE 5 72 72
FONTBOUNDINGBOX 4 5 0 -1
STARTPROPERTIES 3
FAMILY_NAME "Small ""Test"""
FONT_ASCENT 4
FONT_DESCENT 1
ENDPROPERTIES
CHARS 3
STARTCHAR box
ENCODING 65
DWIDTH 4 0
BBX 2 2 1 1
BITMAP
C0
40
ENDCHAR
STARTCHAR full
ENCODING 66
BBX 4 5 0 -1
BITMAP
F0
F0
F0
F0
F0
ENDCHAR
STARTCHAR far
ENCODING 300
BBX 4 5 0 -1
BITMAP
F0
ENDCHAR
ENDFONT
)";

TEST(BitmapFont, ReadsCellPropertiesAndPlacesGlyphsByTheirBox) {
    std::string error;
    const auto font = parseBdf(kSmallFont, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->familyName(), "Small \"Test\"");
    EXPECT_EQ(font->cellWidth(), 4);
    EXPECT_EQ(font->cellHeight(), 5);
    EXPECT_EQ(font->ascent(), 4);
    // Box 2 x 2 at x = 1, bottom one row above the baseline (row 3): rows 1 and 2.
    EXPECT_EQ(font->row(0x41, 0), 0u);
    EXPECT_EQ(font->row(0x41, 1), 0b0110u);
    EXPECT_EQ(font->row(0x41, 2), 0b0100u);
    EXPECT_EQ(font->row(0x41, 3), 0u);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(font->row(0x42, y), 0b1111u) << "row " << y;
    EXPECT_TRUE(font->hasGlyph(0x41));
    EXPECT_FALSE(font->hasGlyph(0x43));
    EXPECT_EQ(font->row(0x43, 2), 0u);
    EXPECT_FALSE(font->pixel(0x42, 4, 0)); // outside the cell
    EXPECT_EQ(font->row(300, 0), 0u);
}

struct BadFont {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const BadFont& c, std::ostream* os) {
    *os << c.name;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

class BitmapFontRejects : public testing::TestWithParam<BadFont> {};

TEST_P(BitmapFontRejects, MalformedInputWithAMessage) {
    std::string error;
    EXPECT_FALSE(parseBdf(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontRejects,
    testing::Values(
        BadFont{"Empty", "", "no STARTFONT"}, BadFont{"NotBdf", "PK\x03\x04 zip", "no STARTFONT"},
        BadFont{"NoBoundingBox", replaced(kSmallFont, "FONTBOUNDINGBOX 4 5 0 -1\n", ""),
                "no FONTBOUNDINGBOX"},
        BadFont{"CellTooWide", replaced(kSmallFont, "FONTBOUNDINGBOX 4", "FONTBOUNDINGBOX 40"),
                "cell size"},
        BadFont{"CellTooTall", replaced(kSmallFont, "FONT_ASCENT 4", "FONT_ASCENT 99"),
                "cell size"},
        BadFont{"BadNumber", replaced(kSmallFont, "ENCODING 65", "ENCODING 6x5"), "bad ENCODING"},
        BadFont{"UnquotedName", replaced(kSmallFont, "\"Small \"\"Test\"\"\"", "Small"),
                "bad value"},
        BadFont{"HugeBox", replaced(kSmallFont, "BBX 2 2 1 1", "BBX 2000 2 1 1"), "bad BBX"},
        BadFont{"BitmapBeforeBox", replaced(kSmallFont, "BBX 2 2 1 1\n", ""), "BITMAP before BBX"},
        BadFont{"NotHex", replaced(kSmallFont, "C0\n40", "C0\nG0"), "not hexadecimal"},
        BadFont{"ShortRow", replaced(kSmallFont, "C0\n40", "C0\n4"), "too short"},
        BadFont{"TooManyRows", replaced(kSmallFont, "C0\n40", "C0\n40\n40"), "more bitmap rows"},
        BadFont{"CutInBitmap", kSmallFont.substr(0, kSmallFont.find("40\nENDCHAR")),
                "ends inside a bitmap"},
        BadFont{"CutInGlyph", kSmallFont.substr(0, kSmallFont.find("BBX 2 2")),
                "ends inside a glyph"},
        BadFont{"TooLarge", std::string(BitmapFont::kMaxFileBytes + 1, ' '), "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFont, NamesTheLineOfTheFault) {
    std::string error;
    EXPECT_FALSE(parseBdf(replaced(kSmallFont, "C0\n40", "C0\nG0"), error));
    EXPECT_EQ(error.rfind("line 17:", 0), 0u) << error;
}

} // namespace

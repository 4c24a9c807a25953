// The CEPT form of typed text, a sentence at a time.

#include <gtest/gtest.h>

#include "zentel/typed_text.h"

namespace zentel {
namespace {

// The CEPT bytes of UTF-8 text, "?" where a character has none.
std::string cept(std::string_view utf8) {
    std::string out;
    for (const char32_t c : codePointsOfUtf8(utf8))
        out += ceptForm(c).value_or("?");
    return out;
}

struct TypedCase {
    const char* name;
    const char* utf8;
    std::string cept;
};

class TypedText : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, GoesOutInItsCeptForm) {
    EXPECT_EQ(cept(GetParam().utf8), GetParam().cept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    ::testing::Values(
        TypedCase{"Ascii", "Seite 25, bitte!", "Seite 25, bitte!"},
        TypedCase{"GermanLetters", "schöne Grüße äöü ß",
                  "sch\x19\x48o" "ne Gr\x19\x48u\x19\x7b" "e \x19\x48" "a\x19\x48o\x19\x48u \x19\x7b"},
        TypedCase{"CapitalUmlauts", "ÄÖÜ", "\x19\x48" "A\x19\x48O\x19\x48U"},
        TypedCase{"OtherDiacritics", "é à ç ñ å ő č",
                  "\x19\x42" "e \x19\x41" "a \x19\x4b" "c \x19\x44n \x19\x4a" "a \x19\x4do \x19\x4f" "c"},
        TypedCase{"LettersOfTheirOwn", "Łódź Œuvre Æ", "\x19\x68\x19\x42od\x19\x42z \x19\x6auvre \x19\x61"},
        TypedCase{"Signs", "£ § ° ½", "\x19\x23 \x19\x27 \x19\x30 \x19\x3d"},
        TypedCase{"NoCeptForm", "€ 😀 中", "? ? ?"},
        TypedCase{"BrokenUtf8", "a\xC3(b\xE2\x82", "a?(b??"},
        TypedCase{"OverlongSlash", "\xC0\xAF", "??"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedCharacter, ReadsWindows1252BelowAndCodePointsAbove) {
    EXPECT_EQ(typedCharacter(0xF6), U'ö');
    EXPECT_EQ(typedCharacter(0x80), U'€');
    EXPECT_EQ(typedCharacter(0x9C), U'œ');
    EXPECT_EQ(typedCharacter(0x81), U'\uFFFD'); // no character in the code page
    EXPECT_EQ(typedCharacter(0x0142), U'ł');
}

} // namespace
} // namespace zentel

#include "zentel/typed_text.h"

#include <array>

namespace zentel {
namespace {

// Windows-1252 0x80-0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Letters drawn as a base letter under a non-spacing diacritic of the supplementary set.
struct Accented {
    std::uint8_t diacritic;
    std::u32string_view letters;
    std::string_view bases;
};
constexpr Accented kAccented[] = {
    {0x41, U"ÀÈÌÒÙàèìòù", "AEIOUaeiou"},
    {0x42, U"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź", "AEIOUYaeiouyCcLlNnRrSsZz"},
    {0x43, U"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷ", "AEIOUaeiouCcGgHhJjSsWwYy"},
    {0x44, U"ÃÑÕãñõĨĩŨũ", "ANOanoIiUu"},
    {0x45, U"ĀāĒēĪīŌōŪū", "AaEeIiOoUu"},
    {0x46, U"ĂăĞğŬŭ", "AaGgUu"},
    {0x47, U"ĊċĖėĠġİŻż", "CcEeGgIZz"},
    {0x48, U"ÄËÏÖÜŸäëïöüÿ", "AEIOUYaeiouy"},
    {0x4A, U"ÅåŮů", "AaUu"},
    {0x4B, U"ÇçĢģĶķĻļŅņŖŗŞşŢţ", "CcGgKkLlNnRrSsTt"},
    {0x4D, U"ŐőŰű", "OoUu"},
    {0x4E, U"ĄąĘęĮįŲų", "AaEeIiUu"},
    {0x4F, U"ČčĎďĚěŇňŘřŠšŤťŽž", "CcDdEeNnRrSsTtZz"},
};

constexpr bool sameLengths() {
    for (const Accented& a : kAccented)
        if (a.letters.size() != a.bases.size())
            return false;
    return true;
}
static_assert(sameLengths(), "every accented letter has its base letter");

// Signs and letters with a code of their own in the supplementary set.
struct Supplementary {
    char32_t c;
    std::uint8_t code;
};
constexpr Supplementary kSupplementary[] = {
    {U'¡', 0x21}, {U'¢', 0x22}, {U'£', 0x23}, {U'¥', 0x25}, {U'§', 0x27}, {U'¤', 0x28},
    {U'‘', 0x29}, {U'“', 0x2A}, {U'«', 0x2B}, {U'←', 0x2C}, {U'↑', 0x2D}, {U'→', 0x2E},
    {U'↓', 0x2F}, {U'°', 0x30}, {U'±', 0x31}, {U'²', 0x32}, {U'³', 0x33}, {U'×', 0x34},
    {U'µ', 0x35}, {U'¶', 0x36}, {U'·', 0x37}, {U'÷', 0x38}, {U'’', 0x39}, {U'”', 0x3A},
    {U'»', 0x3B}, {U'¼', 0x3C}, {U'½', 0x3D}, {U'¾', 0x3E}, {U'¿', 0x3F}, {U'―', 0x50},
    {U'¹', 0x51}, {U'®', 0x52}, {U'©', 0x53}, {U'™', 0x54}, {U'♪', 0x55}, {U'⅛', 0x5C},
    {U'⅜', 0x5D}, {U'⅝', 0x5E}, {U'⅞', 0x5F}, {U'Ω', 0x60}, {U'Æ', 0x61}, {U'Đ', 0x62},
    {U'ª', 0x63}, {U'Ħ', 0x64}, {U'Ĳ', 0x66}, {U'Ŀ', 0x67}, {U'Ł', 0x68}, {U'Ø', 0x69},
    {U'Œ', 0x6A}, {U'º', 0x6B}, {U'Þ', 0x6C}, {U'Ŧ', 0x6D}, {U'Ŋ', 0x6E}, {U'ŉ', 0x6F},
    {U'ĸ', 0x70}, {U'æ', 0x71}, {U'đ', 0x72}, {U'ð', 0x73}, {U'ħ', 0x74}, {U'ı', 0x75},
    {U'ĳ', 0x76}, {U'ŀ', 0x77}, {U'ł', 0x78}, {U'ø', 0x79}, {U'œ', 0x7A}, {U'ß', 0x7B},
    {U'þ', 0x7C}, {U'ŧ', 0x7D}, {U'ŋ', 0x7E}, {U'\u2126', 0x60}, {U'\u2014', 0x50},
};

std::string shifted(std::uint8_t code) {
    return {static_cast<char>(kSingleShift2), static_cast<char>(code)};
}

} // namespace

char32_t typedCharacter(std::uint16_t key) {
    if (key >= 0x80 && key <= 0x9F)
        return kCp1252High[key - 0x80] ? kCp1252High[key - 0x80] : U'\uFFFD';
    return key;
}

std::optional<std::string> ceptForm(char32_t c) {
    if (c >= 0x20 && c <= 0x7F)
        return std::string(1, static_cast<char>(c));
    if (c == 0xA0) // a no-break space is a space on the screen
        return std::string(" ");
    for (const Accented& a : kAccented)
        if (const auto at = a.letters.find(c); at != std::u32string_view::npos)
            return shifted(a.diacritic) + a.bases[at];
    for (const Supplementary& s : kSupplementary)
        if (s.c == c)
            return shifted(s.code);
    return std::nullopt;
}

std::u32string codePointsOfUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2
                                     : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = more >= 0 && i + static_cast<std::size_t>(more) < text.size();
        for (int k = 1; valid && k <= more; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (cont & 0xC0) == 0x80;
            c = c << 6 | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        valid = valid && !(more == 1 && c < 0x80) && !(more == 2 && c < 0x800) &&
                !(more == 3 && c < 0x10000) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
        if (!valid) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(more) + 1;
    }
    return out;
}

std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace zentel

#pragma once
// What the text face ("MBK (g0, g2)") holds at each code position: the primary set G0 at
// 0x20-0x7F and the supplementary set G2 at 0x80-0xDF (G2 code + 0x60), whose non-spacing
// accents G2 0x40-0x4F thus lie at 0xA0-0xAF.

#include <vector>

namespace fonttool {

struct TextCell {
    enum class Kind { Blank, Character, Accent };
    Kind kind = Kind::Blank;
    // Character: the characters to try, first that the outline font has wins.
    // Accent: a bare letter and the same letter carrying the accent.
    std::vector<char32_t> characters;
};

TextCell textCellAt(int position);

} // namespace fonttool

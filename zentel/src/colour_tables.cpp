#include "zentel/colour_tables.h"

namespace zentel {

std::array<Rgb, kClutSize> Clut::defaults() {
    // The eight basic colours are the three bits blue, green, red of the index.
    auto basic = [](int index, std::uint8_t level) {
        return Rgb{static_cast<std::uint8_t>(index & 1 ? level : 0),
                   static_cast<std::uint8_t>(index & 2 ? level : 0),
                   static_cast<std::uint8_t>(index & 4 ? level : 0)};
    };
    std::array<Rgb, kClutSize> table{};
    for (int i = 0; i < 8; ++i) {
        table[i] = basic(i, 0xFF);
        table[8 + i] = basic(i, 0x77);
        table[16 + i] = basic(i, 0xFF);
        table[24 + i] = basic(i, 0xFF);
    }
    return table;
}

std::array<std::uint8_t, kDclutSize> Dclut::defaults() {
    std::array<std::uint8_t, kDclutSize> table{};
    for (int i = 0; i < 4; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    for (int i = 4; i < kDclutSize; ++i)
        table[i] = static_cast<std::uint8_t>(16 + i - 4);
    return table;
}

} // namespace zentel

#pragma once
// The colour look-up tables: 32 colours, and the 20 indexes into them that multi-plane
// DRCS characters use (entries 0-3 for 2 planes, 4-19 for 4 planes).

#include <array>
#include <cstdint>

namespace zentel {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kClutSize = 32;
inline constexpr int kDclutSize = 20;

struct Clut {
    std::array<Rgb, kClutSize> colours = defaults();

    const Rgb& operator[](int index) const { return colours[static_cast<unsigned>(index) & 31]; }
    static std::array<Rgb, kClutSize> defaults();
    bool operator==(const Clut&) const = default;
};

struct Dclut {
    // Every entry is a Clut index 0-31.
    std::array<std::uint8_t, kDclutSize> entries = defaults();

    static std::array<std::uint8_t, kDclutSize> defaults();
    bool operator==(const Dclut&) const = default;
};

} // namespace zentel

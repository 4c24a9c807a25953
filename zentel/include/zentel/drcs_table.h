#pragma once
// The dynamically redefinable characters a page loads: 96 characters for the codes
// 0x20-0x7F, each of up to four planes of 12 pixel rows.

#include <array>
#include <cstdint>

namespace zentel {

inline constexpr int kDrcsFirstCode = 0x20;
inline constexpr int kDrcsCount = 96;
inline constexpr int kDrcsMaxRows = 12;
inline constexpr int kDrcsMaxPlanes = 4;

// A pixel row: bit k (the value 1 << k) is pixel column k, k = 1 .. width.
using DrcsRows = std::array<std::uint16_t, kDrcsMaxRows>;

struct DrcsCharacter {
    std::uint8_t width = 12;  // 6 or 12 pixels
    std::uint8_t height = 10; // 5, 6, 10 or 12 pixels
    // 0 = not defined. A transfer may give 3 or more than 4 planes; only planes 0-3 hold
    // pixels, and the renderer draws only 1, 2 and 4.
    std::uint8_t planeCount = 0;
    std::array<DrcsRows, kDrcsMaxPlanes> planes{};

    bool defined() const { return planeCount != 0; }
    // Pixel column 1..width of pixel row 1..height.
    bool pixel(int plane, int row, int column) const {
        return (planes[plane][row - 1] >> column & 1) != 0;
    }
    bool operator==(const DrcsCharacter&) const = default;
};

class DrcsTable {
public:
    static bool holdsCode(int code) {
        return code >= kDrcsFirstCode && code < kDrcsFirstCode + kDrcsCount;
    }
    // An empty, undefined character for codes outside the table.
    const DrcsCharacter& operator[](int code) const;
    bool defined(int code) const { return holdsCode(code) && (*this)[code].defined(); }
    // Codes outside 0x20-0x7F are not stored.
    void store(int code, const DrcsCharacter& character);
    void reset() { characters_.fill(DrcsCharacter{}); }

    bool operator==(const DrcsTable&) const = default;

private:
    std::array<DrcsCharacter, kDrcsCount> characters_{};
};

} // namespace zentel

#pragma once
// The pixels the host hands the renderer to draw into: 32-bit pixels 0xAARRGGBB (alpha
// always 0xFF), rows `stride` pixels apart. The renderer never draws outside width x height.

#include <cstdint>

#include "zentel/colour_tables.h"

namespace zentel {

struct Framebuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // pixels from the start of one row to the next

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t* row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

inline constexpr std::uint32_t packPixel(Rgb c) {
    return 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
}

} // namespace zentel

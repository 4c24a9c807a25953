#pragma once
// A glyph as the font tool builds it: one byte per pixel (0 or 1), rows top to bottom.

#include <cstddef>
#include <vector>

namespace fonttool {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width * height, row-major

    GlyphBitmap() = default;
    GlyphBitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[index(x, y)] != 0;
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[index(x, y)] = on ? 1 : 0;
    }
    void fillRect(int x0, int y0, int x1, int y1) { // half-open [x0, x1) x [y0, y1)
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y);
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
};

} // namespace fonttool

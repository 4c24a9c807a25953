/*
 * Encodes generated pictures with encodePng and reads them back with libpng's simplified API, so
 * the check does not depend on the encoder's own idea of the format. The colour counts lie on both
 * sides of the 256 entries a PNG palette can hold. Size and pixels must both survive.
 */
#include "cli/png_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <png.h>

namespace domora::cli {
namespace {

// Decodes a PNG file image to 0x00RRGGBB pixels.
std::vector<std::uint32_t> decode(const std::string& file, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint32_t> pixels;
    // On failure the result is empty and width and height stay untouched, so the caller's
    // comparison fails.
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return pixels;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return pixels;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return pixels;
}

// Few colours go out as a palette, more than 256 as RGB; both come back exactly, and the
// stride's extra pixels are left out.
TEST(PngWriter, EncodesFewAndManyColoursExactly) {
    for (const int colours : {3, 256, 257, 600}) {
        SCOPED_TRACE(colours);
        const int width = 30, height = 20, stride = 32;
        // The filler stays in the last two pixels of each row and would show up if the stride were
        // ignored.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * height, 0xFF123456u);
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int n = (y * width + x) % colours;
                // The factor is odd, so different n stay different within 24 bits and the 600
                // pixels hold exactly the wanted number of colours.
                const std::uint32_t c = static_cast<std::uint32_t>(n * 0x010305) & 0xFFFFFFu;
                pixels[static_cast<std::size_t>(y) * stride + x] = 0xFF000000u | c;
                expected.push_back(c);
            }
        std::string error;
        const auto file = encodePng(pixels.data(), width, height, stride, error);
        ASSERT_TRUE(file) << error;
        int w = 0, h = 0;
        EXPECT_EQ(decode(*file, w, h), expected);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
}

} // namespace
} // namespace domora::cli

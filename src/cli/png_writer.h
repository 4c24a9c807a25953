#pragma once
// PNG images of rendered pages.

#include <cstdint>
#include <optional>
#include <string>

namespace domora::cli {

// Encodes 32-bit pixels 0xAARRGGBB (alpha ignored), rows `stride` pixels apart, as an 8-bit RGB
// PNG file image. Empty, with a message in `error`, when libpng refuses.
std::optional<std::string> encodePng(const std::uint32_t* pixels, int width, int height, int stride,
                                     std::string& error);

} // namespace domora::cli

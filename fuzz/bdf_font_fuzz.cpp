// Feeds arbitrary bytes to the BDF font reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zentel/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font =
        zentel::parseBdf(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (font) {
        std::uint32_t sum = 0;
        for (int p = 0; p < zentel::BitmapFont::kPositions; ++p)
            for (int y = 0; y < font->cellHeight(); ++y)
                sum ^= font->row(p, y);
        if (sum == 0xFFFFFFFFu && font->familyName().empty())
            return 1;
    }
    return 0;
}

#include "cli/png_writer.h"

#include <array>
#include <csetjmp>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace domora::cli {
namespace {

void appendTo(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                          size);
}

void noFlush(png_structp) {}

// Writes the rows into `file` with libpng; false (with the reason) when libpng refused. The
// pages are flat colours: no row filter and the fastest deflate level make a small file in
// a fraction of the time the default filter search takes. With a palette the rows hold one
// index byte per pixel, else three colour bytes.
bool writePng(const std::vector<png_bytep>& rows, int width, int height,
              const std::vector<png_color>& palette, std::string& file, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed";
        return false;
    }
    png_set_write_fn(png, &file, appendTo, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The image as palette indexes, one byte a pixel; false when it has more than 256 colours.
bool indexed(const std::uint32_t* pixels, int width, int height, int stride,
             std::vector<unsigned char>& out, std::vector<png_color>& palette) {
    // A small open-addressed table from colour to index; 512 slots for at most 256 colours.
    constexpr std::size_t kSlots = 512;
    std::array<std::uint32_t, kSlots> keys;
    std::array<unsigned char, kSlots> values{};
    keys.fill(0xFFFFFFFFu); // no colour: the alpha byte is masked off below
    std::vector<std::uint32_t> colours;
    std::uint32_t last = 0xFFFFFFFFu;
    unsigned char lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * stride;
        unsigned char* row = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = in[x] & 0xFFFFFFu;
            if (c != last) { // pages are runs of one colour
                std::size_t slot = (c * 2654435761u) >> 23;
                while (keys[slot] != c && keys[slot] != 0xFFFFFFFFu)
                    slot = (slot + 1) % kSlots;
                if (keys[slot] != c) {
                    if (colours.size() == 256)
                        return false;
                    keys[slot] = c;
                    values[slot] = static_cast<unsigned char>(colours.size());
                    colours.push_back(c);
                }
                last = c;
                lastIndex = values[slot];
            }
            row[x] = lastIndex;
        }
    }
    palette.clear();
    for (const std::uint32_t c : colours)
        palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                           static_cast<png_byte>(c)});
    return true;
}

} // namespace

std::optional<std::string> encodePng(const std::uint32_t* pixels, int width, int height, int stride,
                                     std::string& error) {
    if (width <= 0 || height <= 0 || stride < width) {
        error = "empty image";
        return std::nullopt;
    }
    // A page rarely has more than a few dozen colours: one byte a pixel is a third of the
    // bytes to compress.
    std::vector<png_color> palette;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height);
    std::size_t rowBytes = static_cast<std::size_t>(width);
    if (!indexed(pixels, width, height, stride, bytes, palette)) {
        palette.clear();
        rowBytes = static_cast<std::size_t>(width) * 3;
        bytes.resize(rowBytes * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            unsigned char* out = &bytes[static_cast<std::size_t>(y) * rowBytes];
            const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = static_cast<unsigned char>(in[x] >> 16);
                out[1] = static_cast<unsigned char>(in[x] >> 8);
                out[2] = static_cast<unsigned char>(in[x]);
            }
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = &bytes[static_cast<std::size_t>(y) * rowBytes];
    std::string file;
    file.reserve(bytes.size() / 8);
    if (!writePng(rows, width, height, palette, file, error))
        return std::nullopt;
    return file;
}

} // namespace domora::cli

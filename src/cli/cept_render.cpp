// `domora-cli cept render FILE --png OUT.png [--size WIDTHxHEIGHT] [--no-colour] [--no-size]
// [--no-drcs]`: the page drawn as the terminal window of that client size would show it.

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cept_command.h"
#include "cli/input_file.h"
#include "cli/png_writer.h"
#include "cli/videotex_font_location.h"
#include "core/base/file_io.h"
#include "zentel/page_decoder.h"
#include "zentel/page_renderer.h"

namespace domora::cli {
namespace {

constexpr int kMaxClientSide = 4096;

struct RenderOptions {
    std::string input;
    std::string output;
    int width = 640;
    int height = 480;
    bool colour = true;
    bool size = true;
    bool drcs = true;
};

bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto w = std::from_chars(begin, begin + x, width);
    const auto h = std::from_chars(begin + x + 1, end, height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end &&
           width >= 1 && height >= 1 && width <= kMaxClientSide && height <= kMaxClientSide;
}

std::optional<RenderOptions> parseOptions(const Args& args, std::ostream& err) {
    RenderOptions o;
    bool haveInput = false, haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--png" && i + 1 < args.size()) {
            o.output = args[++i];
            haveOutput = true;
        } else if (a == "--size" && i + 1 < args.size()) {
            if (!parseSize(args[++i], o.width, o.height)) {
                err << "domora-cli cept render: --size wants WIDTHxHEIGHT, each 1-"
                    << kMaxClientSide << ", not \"" << args[i] << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--no-colour") {
            o.colour = false;
        } else if (a == "--no-size") {
            o.size = false;
        } else if (a == "--no-drcs") {
            o.drcs = false;
        } else if (!haveInput && !a.starts_with("--")) {
            o.input = a;
            haveInput = true;
        } else {
            err << "domora-cli cept render: unexpected argument \"" << a << "\"\n";
            return std::nullopt;
        }
    }
    if (!haveInput || !haveOutput) {
        err << "domora-cli cept render: expected FILE --png OUT.png [--size WIDTHxHEIGHT] "
               "[--no-colour] [--no-size] [--no-drcs]\n";
        return std::nullopt;
    }
    return o;
}

} // namespace

int runCeptRender(const Args& args, Io& io) {
    const auto options = parseOptions(args, io.err);
    if (!options)
        return kExitUsage;
    const auto file = readInputFile(options->input, kMaxPageBytes, "cept render", io.err);
    if (!file)
        return kExitUsage;
    std::string error;
    // Only the pair of the layout's cell size is read.
    const zentel::LayoutChoice layout = zentel::chooseLayout(options->width, options->height);
    const auto fonts = findVideotexFonts(error, layout.layout.fontPair);
    if (!fonts) {
        io.err << "domora-cli cept render: " << error << '\n';
        return kExitFailure;
    }

    auto presentation = std::make_unique<zentel::Presentation>();
    auto page = std::make_unique<zentel::PageBuffer>();
    zentel::PageDecoder decoder(*presentation, *page);
    const auto* data = reinterpret_cast<const std::uint8_t*>(file->data());
    zentel::decodeBytes(decoder, *page, {data, file->size()});

    zentel::Presentation& p = *presentation;
    p.switches.colour = options->colour;
    p.switches.size = options->size;
    p.switches.graphics = options->drcs;

    // As a window paint does: every row, with the cursor mark where the cursor shows.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.clientWidth) *
                                          layout.clientHeight,
                                      zentel::packPixel({0, 0, 0}));
    const zentel::Framebuffer target{pixels.data(), layout.clientWidth, layout.clientHeight,
                                     layout.clientWidth};
    zentel::PageRenderer renderer(&*fonts);
    renderer.setLayout(layout.layout);
    p.screen.markAllDirty();
    zentel::updateCursorMark(p);
    renderer.drawDirtyRows(p, target);

    const auto png = encodePng(pixels.data(), layout.clientWidth, layout.clientHeight,
                               layout.clientWidth, error);
    if (!png) {
        io.err << "domora-cli cept render: cannot encode the image: " << error << '\n';
        return kExitFailure;
    }
    if (!writeFileAtomically(options->output, *png)) {
        io.err << "domora-cli cept render: cannot write \"" << options->output << "\"\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace domora::cli

#include "colour_definition.h"

#include <array>

#include "terminal_ops.h"

namespace zentel {
namespace {

bool isDigit(std::uint8_t b) {
    return b >= 0x30 && b <= 0x39;
}

// An index far beyond both tables is ignored anyway; this keeps it from growing unbounded.
constexpr int kIndexLimit = 1000;

} // namespace

Rgb colourFromPair(std::uint8_t b1, std::uint8_t b2) {
    auto component = [b1, b2](int high, int low) {
        const int c =
            (b1 >> high & 1) << 3 | (b1 >> low & 1) << 2 | (b2 >> high & 1) << 1 | (b2 >> low & 1);
        return static_cast<std::uint8_t>(c * 17);
    };
    return Rgb{component(5, 2), component(4, 1), component(3, 0)};
}

void ColourTransfer::advance() {
    if (index_ < kIndexLimit)
        ++index_;
}

Step ColourTransfer::step(ByteInput& in, Presentation& p) {
    const std::uint8_t b1 = in.at(0);
    if (toDclut_) {
        if (b1 < 0x40 || b1 > 0x7F)
            return Step::Finished;
        in.consume(1);
        if (index_ < kDclutSize) {
            // The entry names a Clut colour; 0x60-0x7F would name one beyond the table.
            p.dclut.entries[index_] = static_cast<std::uint8_t>((b1 - 0x40) & 0x1F);
            ops::invalidateGlyphs(p);
        }
        advance();
        return Step::Done;
    }
    if (!firstPair_ && b1 < 0x40)
        return Step::Finished;
    if (!in.has(2))
        return Step::NeedMore;
    const std::uint8_t b2 = in.at(1);
    if (!firstPair_ && b2 < 0x40)
        return Step::Finished;
    in.consume(2);
    firstPair_ = false;
    if (index_ < kClutSize) {
        p.clut.colours[index_] = colourFromPair(b1, b2);
        ops::invalidateGlyphs(p);
    }
    advance();
    return Step::Done;
}

Step colourDefinition(ByteInput& in, Presentation& p, std::optional<ColourTransfer>& transfer) {
    if (!in.has(3))
        return Step::NeedMore;
    const std::uint8_t kind = in.at(2);
    if (kind == 0x20) {
        // Optional pairs 0x2n 0x2n and 0x3n 0x4n, known by their first byte.
        std::array<int, 4> nibbles{0, 0, 4, 0};
        int n = 3;
        if (!in.has(n + 1))
            return Step::NeedMore;
        if (in.at(n) >> 4 == 2) {
            if (!in.has(n + 3))
                return Step::NeedMore;
            nibbles[0] = in.at(n) & 0x0F;
            nibbles[1] = in.at(n + 1) & 0x0F;
            n += 2;
        }
        if (in.at(n) >> 4 == 3) {
            if (!in.has(n + 2))
                return Step::NeedMore;
            nibbles[2] = in.at(n) & 0x0F;
            nibbles[3] = in.at(n + 1) & 0x0F;
            n += 2;
        }
        in.consume(n);
        p.colourTransfersToDclut = nibbles == std::array<int, 4>{2, 0, 5, 0};
        return Step::Done;
    }
    if (kind == 0x21) {
        in.consume(3);
        resetColours(p);
        return Step::Done;
    }
    int index = 0;
    int n = 2;
    if (isDigit(kind)) {
        index = kind - 0x30;
        n = 3;
        if (!in.has(4))
            return Step::NeedMore;
        if (isDigit(in.at(3))) {
            index = index * 10 + (in.at(3) - 0x30);
            n = 4;
        }
    }
    in.consume(n);
    transfer.emplace(index, p.colourTransfersToDclut);
    return Step::Done;
}

} // namespace zentel

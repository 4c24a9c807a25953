#include "drcs_definition.h"

#include <algorithm>
#include <array>

#include "terminal_ops.h"

namespace zentel {
namespace {

bool isPlaneByte(std::uint8_t b) {
    return (b & 0x30) == 0x30;
}

// The low six bits of a pattern byte, leftmost pixel in the highest bit, as pixel
// columns first .. first + 5 of a row word.
std::uint16_t sixPixels(std::uint8_t b, int first) {
    static constexpr auto reversed = [] {
        std::array<std::uint8_t, 64> table{};
        for (int v = 0; v < 64; ++v)
            for (int k = 0; k < 6; ++k)
                if (v >> (5 - k) & 1)
                    table[v] = static_cast<std::uint8_t>(table[v] | 1 << k);
        return table;
    }();
    return static_cast<std::uint16_t>(reversed[b & 0x3F] << first);
}

// Size codes R - 0x40 of the header. 15 (R = 0x4F) is how the standard and the centres
// code 6 x 6; 13 is kept as well.
bool applySize(int r, DrcsFormat& format) {
    switch (r) {
    case 6:
        format.width = 12, format.height = 12;
        return true;
    case 7:
        format.width = 12, format.height = 10;
        return true;
    case 10:
        format.width = 6, format.height = 12;
        return true;
    case 11:
        format.width = 6, format.height = 10;
        return true;
    case 12:
        format.width = 6, format.height = 5;
        return true;
    case 13:
    case 15:
        format.width = 6, format.height = 6;
        return true;
    default:
        return false;
    }
}

// A code far beyond the table is not stored anyway; this keeps it from growing unbounded.
constexpr int kCodeLimit = 0x100;

} // namespace

DrcsTransfer::DrcsTransfer(const DrcsFormat& format, int firstByte)
    : format_(format), code_(firstByte - format.codeStep) {}

std::uint16_t DrcsTransfer::allOnes() const {
    return static_cast<std::uint16_t>(((1u << format_.width) - 1) << 1);
}

void DrcsTransfer::startPlane(std::uint8_t planeByte) {
    plane_ = planeByte & 0x0F;
    group_ = static_cast<std::uint16_t>(1u << plane_);
    groupOpen_ = true;
    if (plane_ == 0) {
        if (code_ < kCodeLimit)
            code_ += format_.codeStep;
        planes_ = {};
        planeCount_ = 0;
    }
    row_ = 0;
    lastRow_ = 0;
    phase_ = Phase::Rows;
}

void DrcsTransfer::joinPlane(std::uint8_t planeByte) {
    const int plane = planeByte & 0x0F;
    group_ = static_cast<std::uint16_t>(group_ | 1u << plane);
    plane_ = std::max(plane_, plane);
}

void DrcsTransfer::setRow(std::uint16_t bits) {
    for (int plane = 0; plane < kDrcsMaxPlanes; ++plane) // planes above 3 count, but their
        if (group_ >> plane & 1)                         // pixels are dropped
            planes_[static_cast<std::size_t>(plane)][static_cast<std::size_t>(row_)] = bits;
    lastRow_ = bits;
    ++row_;
}

void DrcsTransfer::endPlane(Presentation& p) {
    phase_ = Phase::BetweenPlanes;
    if (!DrcsTable::holdsCode(code_))
        return;
    DrcsCharacter c;
    c.width = static_cast<std::uint8_t>(format_.width);
    c.height = static_cast<std::uint8_t>(format_.height);
    // A group may bring a higher plane before a lower one.
    planeCount_ = std::max(planeCount_, plane_ + 1);
    c.planeCount = static_cast<std::uint8_t>(planeCount_);
    c.planes = planes_;
    p.drcs.store(code_, c);
    ops::invalidateGlyphs(p);
}

Step DrcsTransfer::step(ByteInput& in, Presentation& p) {
    const std::uint8_t b = in.at(0);
    switch (phase_) {
    case Phase::SeekPlane:
        in.consume(1);
        if (isPlaneByte(b))
            startPlane(b);
        return Step::Done;
    case Phase::BetweenPlanes:
        if (!isPlaneByte(b))
            return Step::Finished;
        in.consume(1);
        startPlane(b);
        return Step::Done;
    case Phase::Rows:
        break;
    }

    const int height = format_.height;
    if (groupOpen_ && b >= 0x30 && b <= 0x3F) {
        in.consume(1);
        joinPlane(b);
        return Step::Done;
    }
    groupOpen_ = false;
    if (!((b >= 0x20 && b <= 0x2F) || b >= 0x40)) {
        endPlane(p);
        return Step::Done;
    }
    if (b >= 0x40) {
        std::uint16_t bits = sixPixels(b, 1);
        int used = 1;
        if (format_.width == 12) {
            if (!in.has(2))
                return Step::NeedMore;
            if (in.at(1) >= 0x40) {
                bits = static_cast<std::uint16_t>(bits | sixPixels(in.at(1), 7));
                used = 2;
            }
        }
        in.consume(used);
        setRow(bits);
    } else {
        in.consume(1);
        switch (b) {
        case 0x20: // the remaining rows are 0
            while (row_ < height)
                setRow(0);
            break;
        case 0x2B:
            break;
        case 0x2C:
            setRow(0);
            break;
        case 0x2D:
            setRow(allOnes());
            break;
        case 0x2E:
            while (row_ < height)
                setRow(lastRow_);
            break;
        case 0x2F:
            while (row_ < height)
                setRow(allOnes());
            break;
        default: // 0x21-0x2A: the last row again, (b & 0x0F) times
            for (int n = b & 0x0F; n > 0 && row_ < height; --n)
                setRow(lastRow_);
            break;
        }
    }
    if (row_ >= height)
        endPlane(p);
    return Step::Done;
}

Step drcsDefinition(ByteInput& in, Presentation& p, std::optional<DrcsTransfer>& transfer) {
    if (!in.has(3))
        return Step::NeedMore;
    const std::uint8_t kind = in.at(2);
    if (kind == 0x20) {
        if (!in.has(4))
            return Step::NeedMore;
        const bool options = (in.at(3) & 0x20) != 0;
        const int r = options ? 6 : 3;
        if (!in.has(r + 2))
            return Step::NeedMore;
        const bool undefineAll = options && in.at(3) == 0x28;
        const int sizeCode = in.at(r) - 0x40;
        const int bitsPerPixel = in.at(r + 1) - 0x40;
        in.consume(r + 2);

        ops::renderCheck(p);
        if (undefineAll)
            resetDrcs(p);
        applySize(sizeCode, p.drcsFormat);
        const bool twoCodes = ((sizeCode == 6 || sizeCode == 7) && bitsPerPixel == 2) ||
                              ((sizeCode == 10 || sizeCode == 11) && bitsPerPixel == 4);
        p.drcsFormat.codeStep = twoCodes ? 2 : 1;
        return Step::Done;
    }
    if (kind >= 0x21 && kind <= 0x7E) {
        in.consume(3);
        transfer.emplace(p.drcsFormat, kind);
        return Step::Done;
    }
    in.consume(2);
    return Step::Done;
}

} // namespace zentel

#include "core/base/real6.h"

#include <limits>

namespace domora {
namespace {

constexpr int kExponentBias = 129;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
constexpr std::uint64_t kDoubleMantissaMask = (std::uint64_t{1} << 52) - 1;

double fromParts(bool negative, unsigned exponentByte, std::uint64_t fraction) {
    const std::uint64_t doubleExponent = exponentByte - kExponentBias + 1023;
    const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | (doubleExponent << 52) |
                               ((fraction & kFractionMask) << (52 - 39));
    return std::bit_cast<double>(bits);
}

} // namespace

Real6 Real6::fromBytes(const Bytes& bytes) {
    if (bytes[0] == 0)
        return Real6();
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[i];
    fraction |= std::uint64_t{bytes[5] & 0x7Fu} << 32;
    return exact(fromParts((bytes[5] & 0x80) != 0, bytes[0], fraction));
}

Real6::Bytes Real6::toBytes() const {
    Bytes out{};
    if (value_ == 0.0)
        return out;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value_);
    const std::uint64_t doubleExponent = (bits >> 52) & 0x7FF;
    const std::uint64_t fraction = (bits & kDoubleMantissaMask) >> (52 - 39);
    out[0] = static_cast<std::uint8_t>(doubleExponent - 1023 + kExponentBias);
    for (int i = 1; i <= 4; ++i)
        out[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    out[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | ((bits >> 63) << 7));
    return out;
}

Real6 Real6::largest() {
    return exact(fromParts(false, 255, kFractionMask));
}
Real6 Real6::smallest() {
    return exact(fromParts(false, 1, 0));
}

double Real6::outOfRange(double s, std::uint64_t result) {
    if (std::isnan(s) || ((result >> 52) & 0x7FF) < kMinExponent)
        return 0.0;
    static_assert(std::numeric_limits<double>::is_iec559);
    const double big = largest().value_;
    return s < 0 ? -big : big;
}

} // namespace domora

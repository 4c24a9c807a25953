#pragma once
// A signed 32-bit integer kept as four little-endian bytes without alignment. Record blocks
// are written as they lie in memory and put integers at odd offsets; a plain int32_t there
// could not be passed by reference (std::min, test macros) without undefined behaviour.

#include <cstdint>

namespace domora {

struct PackedInt32 {
    std::uint8_t bytes[4] = {};

    constexpr PackedInt32() = default;
    // Implicit both ways on purpose: a field reads and assigns like the integer it holds.
    constexpr PackedInt32(std::int32_t value) { *this = value; }

    constexpr PackedInt32& operator=(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        bytes[0] = static_cast<std::uint8_t>(u);
        bytes[1] = static_cast<std::uint8_t>(u >> 8);
        bytes[2] = static_cast<std::uint8_t>(u >> 16);
        bytes[3] = static_cast<std::uint8_t>(u >> 24);
        return *this;
    }
    constexpr operator std::int32_t() const {
        const std::uint32_t u = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
        return static_cast<std::int32_t>(u);
    }
    constexpr std::int32_t value() const { return *this; }
};
static_assert(sizeof(PackedInt32) == 4 && alignof(PackedInt32) == 1);

} // namespace domora

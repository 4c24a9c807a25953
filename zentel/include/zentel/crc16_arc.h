#pragma once
// CRC-16/ARC, the check of the Btx block protocol: reflected polynomial 0xA001, initial value
// 0, no final XOR, updated bit by bit from the least significant bit of each byte.

#include <cstdint>
#include <string_view>

namespace zentel {

constexpr std::uint16_t crc16ArcUpdate(std::uint16_t crc, std::uint8_t byte) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                        : static_cast<std::uint16_t>(crc >> 1);
    return crc;
}

constexpr std::uint16_t crc16Arc(std::string_view bytes, std::uint16_t crc = 0) {
    for (const char c : bytes)
        crc = crc16ArcUpdate(crc, static_cast<std::uint8_t>(c));
    return crc;
}

static_assert(crc16Arc("123456789") == 0xBB3D);

} // namespace zentel

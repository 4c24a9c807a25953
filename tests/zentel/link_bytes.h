#pragma once
// Building the byte streams a Btx centre sends, for the link-layer tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "zentel/crc16_arc.h"
#include "zentel/link_layer.h"

namespace zentel::testing {

inline std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (const int b : list)
        s += static_cast<char>(b);
    return s;
}

// STX, the data (0x10 doubled), the end byte and the CRC-16 over data and end byte.
// flipCheck spoils the check.
inline std::string block(std::string_view data, std::uint8_t end = ctl::ETB,
                         bool flipCheck = false) {
    std::string out(1, static_cast<char>(ctl::STX));
    for (const char c : data) {
        if (static_cast<std::uint8_t>(c) == ctl::DLE)
            out += static_cast<char>(ctl::DLE);
        out += c;
    }
    out += static_cast<char>(end);
    std::uint16_t crc = crc16Arc(std::string(data) + static_cast<char>(end));
    if (flipCheck)
        crc ^= 0x0100;
    out += static_cast<char>(crc & 0xFF);
    out += static_cast<char>(crc >> 8);
    return out;
}

inline std::string hex(std::string_view s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const char c : s) {
        if (!out.empty())
            out += ' ';
        out += digits[static_cast<std::uint8_t>(c) >> 4];
        out += digits[static_cast<std::uint8_t>(c) & 15];
    }
    return out;
}

} // namespace zentel::testing

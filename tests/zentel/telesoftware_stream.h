#pragma once
// Telesoftware streams for tests: blocks in 6-bit or 8-bit transparent coding and whole
// transfers of a file (coding switch, header, data blocks, end block).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentel::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Groups of a prefix with the top two bits of up to three data bytes, then their low six.
inline Bytes sixBitCoded(std::span<const std::uint8_t> block) {
    Bytes out;
    for (std::size_t i = 0; i < block.size(); i += 3) {
        std::uint8_t prefix = 0x40;
        Bytes data;
        for (std::size_t k = 0; k < 3 && i + k < block.size(); ++k) {
            prefix |= static_cast<std::uint8_t>((block[i + k] >> 6) << (4 - 2 * k));
            data.push_back(static_cast<std::uint8_t>(0x40 | (block[i + k] & 0x3F)));
        }
        out.push_back(prefix);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// Every byte as it is, US doubled.
inline Bytes eightBitCoded(std::span<const std::uint8_t> block) {
    Bytes out;
    for (const std::uint8_t b : block) {
        out.push_back(b);
        if (b == 0x1F)
            out.push_back(b);
    }
    return out;
}

enum class Coding { SixBit, EightBit };

// US 0x3E 0x27, four bytes read over, 'A' for 8-bit or 'B' for 6-bit.
inline Bytes codingSwitch(Coding coding) {
    return Bytes{
        0x1F, 0x3E, 0x27, '@',
        'C',  '"',  'A',  static_cast<std::uint8_t>(coding == Coding::EightBit ? 'A' : 'B')};
}

inline Bytes block(Coding coding, int index, const Bytes& bytes) {
    Bytes out{0x1F, 0x3E, static_cast<std::uint8_t>(0x41 + index % 31)};
    return out + (coding == Coding::EightBit ? eightBitCoded(bytes) : sixBitCoded(bytes));
}

inline const Bytes kTransferEnd{0x1F, 0x3E, 0x33};

// The "c" group: name, date (twelve digits) and size, most significant byte first.
inline Bytes headerGroup(std::string_view name, std::string_view date, std::uint32_t size) {
    Bytes elements = Bytes{'e', static_cast<std::uint8_t>(name.size())} + bytesOf(name);
    if (!date.empty())
        elements = elements + Bytes{0x7F, static_cast<std::uint8_t>(date.size())} + bytesOf(date);
    elements = elements + Bytes{'g',
                                4,
                                static_cast<std::uint8_t>(size >> 24),
                                static_cast<std::uint8_t>(size >> 16),
                                static_cast<std::uint8_t>(size >> 8),
                                static_cast<std::uint8_t>(size)};
    return Bytes{'c', static_cast<std::uint8_t>(elements.size())} + elements;
}

inline Bytes headerBlock(std::string_view name, std::string_view date, std::uint32_t size) {
    return Bytes{'#', 0x06, '1', 'E', 3, '!', 'T', '1'} + headerGroup(name, date, size);
}

inline Bytes endBlock() {
    return Bytes{'G', 0x05, '1', 'O', 0x02, ' ', '1'};
}

// A whole transfer: the first data bytes in a "C" block, the rest in "E" blocks.
inline Bytes transfer(Coding coding, std::string_view name, std::string_view date,
                      std::span<const std::uint8_t> content, std::size_t chunk = 640) {
    Bytes out = codingSwitch(coding);
    int index = 0;
    out = out + block(coding, index++,
                      headerBlock(name, date, static_cast<std::uint32_t>(content.size())));
    for (std::size_t i = 0; i == 0 || i < content.size(); i += chunk) {
        const auto piece = content.subspan(i, std::min(chunk, content.size() - i));
        Bytes data = i == 0 ? Bytes{'C', 0x05, '1', 'O', 0x02, ' ', '1'} : Bytes{'E', 0x01, '1'};
        data.insert(data.end(), piece.begin(), piece.end());
        out = out + block(coding, index++, data);
    }
    return out + block(coding, index, endBlock()) + kTransferEnd;
}

} // namespace zentel::testing

#pragma once
// A length-prefixed string of fixed capacity as records store it: N characters in
// N + 1 bytes, Windows-1252. Bytes beyond the length are not significant; we write zeros.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/base/text_1252.h"

namespace domora {

template <std::size_t N>
struct FixedString {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t length = 0;
    char chars[N] = {};

    // The stored bytes (Windows-1252), never beyond the capacity whatever the length byte says.
    std::string_view bytes() const {
        return {chars, std::min<std::size_t>(length, N)};
    }
    void setBytes(std::string_view raw) {
        const std::size_t n = std::min(raw.size(), N);
        std::memset(chars, 0, N);
        std::memcpy(chars, raw.data(), n);
        length = static_cast<std::uint8_t>(n);
    }

    std::string text() const { return utf8From1252(bytes()); }
    // Cut to the capacity after conversion.
    void setText(std::string_view utf8) { setBytes(cp1252FromUtf8(utf8)); }

    bool empty() const { return length == 0; }
};

using String255 = FixedString<255>;
static_assert(sizeof(String255) == 256);

} // namespace domora

#pragma once
// What all credit records share: month lists of 480 entries (months 1..480 of the credit,
// counted from its start, 40 years), the start date of a new credit, blank-string defaults.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/base/byte_stream.h"
#include "core/base/fixed_string.h"
#include "core/base/month_date.h"

namespace domora {

inline constexpr std::size_t kCreditMonths = 480;

using MonthList = std::array<std::int32_t, kCreditMonths>;

// January 1994, shown as 01/1994.
inline constexpr MonthDate kDefaultCreditDate{1128};

inline MonthList filledMonthList(std::int32_t value) {
    MonthList list;
    list.fill(value);
    return list;
}

inline void writeMonthList(ByteOutput& out, const MonthList& list) {
    for (const std::int32_t v : list)
        out.i32(v);
}

inline void readMonthList(ByteInput& in, MonthList& list) {
    for (std::int32_t& v : list)
        v = in.i32();
}

// A string of a credit body: the length byte and all 255 characters, those beyond the length
// written as zero.
inline void writeString255(ByteOutput& out, const String255& s) {
    const std::string_view chars = s.bytes();
    out.u8(static_cast<std::uint8_t>(chars.size()));
    out.bytes(chars);
    out.bytes(std::string(sizeof s.chars - chars.size(), '\0'));
}

// An empty string when the bytes run out.
inline String255 readString255(ByteInput& in) {
    String255 s;
    const std::string_view b = in.bytes(sizeof(String255));
    if (b.size() == sizeof(String255)) {
        s.length = static_cast<std::uint8_t>(b[0]);
        std::memcpy(s.chars, b.data() + 1, sizeof s.chars);
    }
    return s;
}

// The default of the text fields of a building-society loan.
inline String255 singleBlank() {
    String255 s;
    s.setBytes(" ");
    return s;
}

} // namespace domora

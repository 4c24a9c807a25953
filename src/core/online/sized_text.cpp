/*
 * Converts one text between UTF-8 and its stored form, in which "Bank" becomes the bytes 5, 4 and
 * the four letters.
 */
#include "core/online/sized_text.h"

#include <algorithm>

#include "core/base/text_1252.h"

namespace domora {

std::string readSizedText(PlanStreamReader& in) {
    const std::uint8_t size = in.u8();
    const std::string_view stored = in.bytes(size);
    if (in.failed() || stored.empty())
        return {};
    // With size byte 5 and length byte 10, min(10, 4) keeps the four bytes that are there.
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::uint8_t>(stored[0]), stored.size() - 1);
    return utf8From1252(stored.substr(1, length));
}

void writeSizedText(PlanStreamWriter& out, std::string_view utf8) {
    std::string bytes = cp1252FromUtf8(utf8);
    bytes.resize(std::min(bytes.size(), kMaxSizedTextBytes));
    out.u8(static_cast<std::uint8_t>(bytes.size() + 1));
    out.u8(static_cast<std::uint8_t>(bytes.size()));
    out.bytes(bytes);
}

} // namespace domora

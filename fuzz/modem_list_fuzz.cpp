// Modem lists: any bytes read without harm, and a list read from them writes and reads back
// the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/online/modem_list.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto list = decodeModemList({reinterpret_cast<const char*>(data), size});
    if (!list)
        return 0;
    const std::string written = encodeModemList(*list);
    const auto again = decodeModemList(written);
    if (!again || again->items != list->items || encodeModemList(*again) != written)
        __builtin_trap();
    return 0;
}

// Speed-dial lists: any bytes read without harm, as far as they go; a list read from them
// writes and reads back the same, whole.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/online/speed_dial.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SpeedDialRead read = decodeSpeedDialList({reinterpret_cast<const char*>(data), size});
    const std::string written = encodeSpeedDialList(read.list);
    const SpeedDialRead again = decodeSpeedDialList(written);
    if (!again.complete || again.list.items != read.list.items ||
        encodeSpeedDialList(again.list) != written)
        __builtin_trap();
    return 0;
}

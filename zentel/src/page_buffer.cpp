#include "zentel/page_buffer.h"

#include <algorithm>

namespace zentel {

std::size_t PageBuffer::append(std::span<const std::uint8_t> bytes) {
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(freeSpace()));
    for (std::size_t i = 0; i < count; ++i)
        store(bytes[i]);
    commit();
    return count;
}

} // namespace zentel

#include "zentel/page_buffer.h"

#include <algorithm>

namespace zentel {

std::size_t PageBuffer::append(std::span<const std::uint8_t> bytes) {
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(freeSpace()));
    // In at most two pieces: up to the end of the ring, then from its start.
    const std::size_t first = std::min(count, static_cast<std::size_t>(kSize - write_));
    std::copy_n(bytes.begin(), first, bytes_.begin() + write_);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(first), count - first, bytes_.begin());
    write_ = next(write_, static_cast<int>(count));
    commit();
    return count;
}

} // namespace zentel

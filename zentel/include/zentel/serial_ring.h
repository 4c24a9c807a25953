#pragma once
// The receive ring between the serial port and the link layer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zentel {

class SerialRing {
public:
    static constexpr std::size_t kSize = 8000;

    // The free bytes from the write index on, up to the end of the ring or to just before the
    // read index. One byte always stays free: a full ring must not look empty.
    std::span<std::uint8_t> writable() {
        const std::size_t end = read_ > write_ ? read_ - 1 : (read_ == 0 ? kSize - 1 : kSize);
        return {bytes_.data() + write_, end - write_};
    }
    void wrote(std::size_t count) { write_ = (write_ + count) % kSize; }

    bool empty() const { return read_ == write_; }
    std::uint8_t take() {
        const std::uint8_t b = bytes_[read_];
        read_ = (read_ + 1) % kSize;
        return b;
    }
    void clear() { read_ = write_ = 0; }

    std::size_t writeIndex() const { return write_; }
    std::size_t readIndex() const { return read_; }

private:
    std::array<std::uint8_t, kSize> bytes_{};
    std::size_t write_ = 0;
    std::size_t read_ = 0;
};

} // namespace zentel

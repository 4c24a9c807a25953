#pragma once
// Transparent data inside the page stream (US 0x3E): the decoder undoes the framing and the
// coding and hands every block on; what a block means (telesoftware files) is the sink's job.

#include <cstdint>
#include <span>

namespace zentel {

enum class TransparentCoding : std::uint8_t { SixBit, EightBit };

// The longest block kept (the most a 16-bit length can state); further bytes of a longer block
// are read over and dropped, and the sink hears that the block was cut.
inline constexpr int kTransparentBlockMax = 65535;

class TransparentDataSink {
public:
    virtual ~TransparentDataSink() = default;
    // One decoded block; byte 0 is the block type.
    virtual void transparentBlock(std::span<const std::uint8_t> block) = 0;
    // A block longer than kTransparentBlockMax, of which only the start was kept; instead of
    // transparentBlock.
    virtual void cutBlock(std::span<const std::uint8_t> /*start*/) {}
};

} // namespace zentel

#pragma once
// Transparent data inside the page stream (US 0x3E): the decoder undoes the framing and the
// coding and hands every block on; what a block means (telesoftware files) is the sink's job.

#include <cstdint>
#include <span>

namespace zentel {

enum class TransparentCoding : std::uint8_t { SixBit, EightBit };

// The longest block kept; further bytes of a longer block are read over and dropped.
inline constexpr int kTransparentBlockMax = 4096;

class TransparentDataSink {
public:
    virtual ~TransparentDataSink() = default;
    // One decoded block; byte 0 is the block type.
    virtual void transparentBlock(std::span<const std::uint8_t> block) = 0;
};

} // namespace zentel

#pragma once
// Transparent data, US 0x3E: the coding switch, and the blocks that are undone from their
// 6-bit or 8-bit coding and handed to the sink.

#include <cstdint>
#include <optional>
#include <vector>

#include "byte_input.h"
#include "sequence_step.h"
#include "zentel/transparent_data.h"

namespace zentel {

class TransparentBlock {
public:
    explicit TransparentBlock(TransparentCoding coding) : coding_(coding) {}
    // Reads the next byte of the block; at its end the block goes to the sink.
    Step step(ByteInput& in, TransparentDataSink* sink);
    bool operator==(const TransparentBlock&) const = default;

private:
    enum class Expect { Prefix, First, Second, Third };

    void append(int value);
    Step finish(TransparentDataSink* sink);

    TransparentCoding coding_;
    Expect expect_ = Expect::Prefix;
    std::uint8_t prefix_ = 0;
    bool cut_ = false;
    std::vector<std::uint8_t> bytes_;
};

// The element US 0x3E ...; a block continues in `block`.
Step transparentData(ByteInput& in, TransparentCoding& coding,
                     std::optional<TransparentBlock>& block);

} // namespace zentel

#pragma once
// Colour definition, US 0x26: the header choosing Clut or Dclut, the colour reset, and the
// transfers that fill the tables from a start index on.

#include <optional>

#include "byte_input.h"
#include "sequence_step.h"
#include "zentel/presentation.h"

namespace zentel {

class ColourTransfer {
public:
    ColourTransfer(int startIndex, bool toDclut) : index_(startIndex), toDclut_(toDclut) {}
    // Reads the next entry: one byte for the Dclut, a pair of bytes for the Clut.
    Step step(ByteInput& in, Presentation& p);
    bool operator==(const ColourTransfer&) const = default;

private:
    void advance();

    int index_;
    bool toDclut_;
    bool firstPair_ = true;
};

// The element US 0x26 ...; a transfer continues in `transfer`.
Step colourDefinition(ByteInput& in, Presentation& p, std::optional<ColourTransfer>& transfer);

// A Clut colour from its two transfer bytes: 4 bits per component, spread over both.
Rgb colourFromPair(std::uint8_t b1, std::uint8_t b2);

} // namespace zentel

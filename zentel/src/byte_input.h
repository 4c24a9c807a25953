#pragma once
// The decoder's view of the page buffer: the bytes of the element being read, whether or
// not they have arrived yet. When an element needs bytes that are not committed, the decoder
// holds what it has and takes the element up again on the next pass.

#include <array>
#include <cstdint>

#include "zentel/page_buffer.h"

namespace zentel {

// Bytes already taken from the page buffer for an element still waiting for the rest.
struct HeldBytes {
    // The longest element read in one piece (US 0x23 0x20 x y z R K, US 0x3E 0x27 ...)
    // has 8 bytes.
    std::array<std::uint8_t, 8> bytes{};
    int count = 0;
    bool operator==(const HeldBytes&) const = default;
};

class ByteInput {
public:
    ByteInput(PageBuffer& page, HeldBytes& held)
        : page_(page), held_(held), available_(held.count + page.readable()) {}

    // Whether the first n bytes of the element have arrived.
    bool has(int n) const { return available_ >= n; }
    // Requires has(i + 1).
    std::uint8_t at(int i) const {
        return i < held_.count ? held_.bytes[i] : page_.peek(i - held_.count);
    }
    void consume(int n) {
        const int fromHeld = n < held_.count ? n : held_.count;
        for (int i = fromHeld; i < held_.count; ++i)
            held_.bytes[i - fromHeld] = held_.bytes[i];
        held_.count -= fromHeld;
        page_.advanceRead(n - fromHeld);
        available_ -= n;
    }
    // The element is incomplete: keep what has arrived so the read index reaches the
    // committed end.
    void holdRest() {
        while (page_.readable() > 0 && held_.count < static_cast<int>(held_.bytes.size())) {
            held_.bytes[held_.count++] = page_.peek(0);
            page_.advanceRead(1);
        }
    }

private:
    PageBuffer& page_;
    HeldBytes& held_;
    int available_; // held bytes and committed bytes not yet read
};

} // namespace zentel

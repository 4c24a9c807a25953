#pragma once
// The CEPT page decoder: reads the committed bytes of the page buffer and updates the
// presentation. A sequence whose bytes have not all arrived is held and taken up again on
// the next pass, so each pass reads up to the committed end and bytes are taken in order.

#include <cstdint>
#include <memory>
#include <span>

#include "zentel/page_buffer.h"
#include "zentel/presentation.h"
#include "zentel/transparent_data.h"

namespace zentel {

struct DecodePass {
    bool promptSeen = false;    // a DCT (0x1A) was seen during the pass
    bool promptCleared = false; // a reset sequence cleared the input-prompt flag
};

class PageDecoder {
public:
    // Both are borrowed and must outlive the decoder.
    PageDecoder(Presentation& presentation, PageBuffer& page);
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Not owned; null drops transparent blocks after reading them.
    void setTransparentDataSink(TransparentDataSink* sink) { sink_ = sink; }

    // Reads every committed byte. Afterwards the read index is at the committed end.
    DecodePass decode();
    // Whether a sequence has begun and waits for more bytes.
    bool waiting() const;
    // A log-off: the sequence waiting for bytes ends here, what it stored stays.
    void endWaitingSequence();

    TransparentCoding transparentCoding() const;

    struct Sequences; // the decoder's own reading state, opaque

private:
    Presentation& p_;
    PageBuffer& page_;
    TransparentDataSink* sink_ = nullptr;
    std::unique_ptr<Sequences> sequences_;
};

} // namespace zentel

namespace zentel {

// Commits the bytes to the page buffer and decodes them, in as many passes as the buffer's
// size needs: the result is that of one pass over all of them.
DecodePass decodeBytes(PageDecoder& decoder, PageBuffer& page, std::span<const std::uint8_t> bytes);

} // namespace zentel

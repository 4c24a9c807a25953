#pragma once
// The Btx block protocol on the receiving side: blocks STX ... ETB/ETX/0x07 with a CRC-16
// check, answered with alternating DLE 0x30 / DLE 0x31 (or ACK for 0x07 blocks) or NAK.
// Good blocks are committed to the page buffer; bytes outside blocks go to the page by
// pass-through, which the connection decides on.

#include <cstdint>
#include <string_view>

#include "zentel/crc16_arc.h"
#include "zentel/page_buffer.h"

namespace zentel {

namespace ctl {
inline constexpr std::uint8_t STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06,
                              BEL = 0x07, DLE = 0x10, NAK = 0x15, ETB = 0x17;
}

// What the link layer needs of the connection around it.
class LinkPort {
public:
    virtual ~LinkPort() = default;
    // Acknowledgements and NAK, written to the line at once.
    virtual void sendControl(std::string_view bytes) = 0;
    virtual void requestDecode() = 0;
    // A decode pass is running or a request is pending: it will read what gets committed.
    virtual bool decodeBusy() const = 0;
    // b has been written at the page's write index (not yet advanced).
    virtual void passThrough(std::uint8_t b) = 0;
    // A block begins (STX outside DLE): the centre is there.
    virtual void blockStarted() = 0;
};

class LinkLayer {
public:
    void process(std::uint8_t b, PageBuffer& page, LinkPort& port);

    bool linked() const { return linked_; }
    bool passThrough() const { return passThrough_; }
    bool textMode() const { return textMode_; }
    std::uint8_t acknowledgement() const { return ack_; }

private:
    enum class Check { None, Bel, Etb, Etx };

    void enterCheck(std::uint8_t b) { computed_ = crc16ArcUpdate(computed_, b); }
    void expect(Check c, std::uint8_t b);
    void checkByte(std::uint8_t b, PageBuffer& page, LinkPort& port);
    void afterDle(std::uint8_t b, PageBuffer& page, LinkPort& port);
    void sendAcknowledgement(LinkPort& port);

    bool linked_ = false;
    bool dlePending_ = false;
    Check expected_ = Check::None;
    bool firstCheckByte_ = false;
    std::uint16_t computed_ = 0;
    std::uint16_t received_ = 0;
    std::uint8_t ack_ = 0x30;
    bool lastBlockGood_ = false;
    bool passThrough_ = false;
    bool etxBlockPending_ = false;
    bool textMode_ = false;
};

} // namespace zentel

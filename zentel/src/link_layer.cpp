#include "zentel/link_layer.h"

namespace zentel {

using namespace ctl;

void LinkLayer::expect(Check c, std::uint8_t b) {
    expected_ = c;
    firstCheckByte_ = true;
    enterCheck(b);
}

void LinkLayer::sendAcknowledgement(LinkPort& port) {
    const char bytes[] = {static_cast<char>(DLE), static_cast<char>(ack_)};
    port.sendControl({bytes, 2});
}

void LinkLayer::checkByte(std::uint8_t b, PageBuffer& page, LinkPort& port) {
    if (firstCheckByte_) {
        received_ = b;
        firstCheckByte_ = false;
        return;
    }
    received_ = static_cast<std::uint16_t>(received_ | (b << 8));
    const bool good = received_ == computed_;
    switch (expected_) {
    case Check::Bel:
        if (good) {
            page.commit();
            port.sendControl(std::string_view("\x06", 1));
        } else {
            port.sendControl(std::string_view("\x15", 1));
            lastBlockGood_ = false;
        }
        break;
    case Check::Etb:
        if (good) {
            ack_ = ack_ == 0x30 ? 0x31 : 0x30;
            page.commit();
            sendAcknowledgement(port);
            lastBlockGood_ = true;
            passThrough_ = true;
            port.requestDecode();
        } else {
            lastBlockGood_ = false;
            port.sendControl(std::string_view("\x15", 1));
        }
        break;
    case Check::Etx:
        // Committed only when the EOT that ends the transmission arrives.
        if (good) {
            ack_ = ack_ == 0x30 ? 0x31 : 0x30;
            sendAcknowledgement(port);
            passThrough_ = true;
            etxBlockPending_ = true;
        } else {
            port.sendControl(std::string_view("\x15", 1));
        }
        break;
    case Check::None:
        break;
    }
    expected_ = Check::None;
    computed_ = 0;
}

void LinkLayer::afterDle(std::uint8_t b, PageBuffer& page, LinkPort& port) {
    dlePending_ = false;
    switch (b) {
    case ENQ:
        ack_ = 0x30;
        sendAcknowledgement(port);
        textMode_ = true;
        break;
    case STX: // a new block: the unfinished one is dropped
        computed_ = 0;
        page.dropUncommitted();
        break;
    case ETB:
        expect(Check::Etb, b);
        break;
    case DLE: // a data byte 0x10
        enterCheck(b);
        page.store(b);
        break;
    case ETX:
        textMode_ = false;
        break;
    default:
        break;
    }
}

void LinkLayer::process(std::uint8_t b, PageBuffer& page, LinkPort& port) {
    if (!linked_) {
        if (b != STX) {
            page.place(b);
            port.passThrough(b);
            return;
        }
        linked_ = true;
    } else if (expected_ != Check::None) {
        checkByte(b, page, port);
        return;
    } else if (dlePending_) {
        afterDle(b, page, port);
        return;
    }

    // In text mode every byte is data and enters the check once; the control bytes below
    // still act, but do not enter the check a second time.
    if (textMode_) {
        enterCheck(b);
        page.store(b);
    }
    switch (b) {
    case ENQ:
        if (lastBlockGood_)
            sendAcknowledgement(port);
        else
            port.sendControl(std::string_view("\x15", 1));
        passThrough_ = true;
        break;
    case EOT:
        passThrough_ = true;
        ack_ = 0x30;
        if (etxBlockPending_) {
            etxBlockPending_ = false;
            page.commit();
            port.requestDecode();
        }
        break;
    case STX:
        passThrough_ = false;
        linked_ = true;
        port.blockStarted();
        computed_ = 0;
        page.dropUncommitted();
        break;
    case BEL:
    case ETB:
    case ETX:
        expected_ = b == BEL ? Check::Bel : b == ETB ? Check::Etb : Check::Etx;
        firstCheckByte_ = true;
        if (!textMode_)
            enterCheck(b);
        break;
    case DLE:
        dlePending_ = true;
        passThrough_ = false;
        break;
    default:
        if (textMode_)
            break;
        if (passThrough_) {
            page.place(b);
            if (port.decodeBusy()) {
                page.advanceWrite();
                page.commit();
            } else {
                port.passThrough(b);
            }
        } else {
            enterCheck(b);
            page.store(b);
        }
        break;
    }
}

} // namespace zentel

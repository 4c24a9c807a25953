#pragma once
// One terminal's page side and connection wired together: the presentation (screen and
// decoder state), the page buffer, the decoder reading it and the connection filling it.

#include <filesystem>
#include <memory>

#include "zentel/access_config.h"
#include "zentel/connection.h"
#include "zentel/page_buffer.h"
#include "zentel/page_decoder.h"
#include "zentel/presentation.h"
#include "zentel/telesoftware.h"

namespace zentel {

// The display and echo switches of the configuration's switches word.
DisplaySwitches switchesFrom(std::uint16_t word);

// The decoder and screen as the connection sees them. The full terminal reset is followed by
// the configured display switches again, so that a dial or a hang-up does not switch off what
// the configuration switched on.
class DecoderPageSide final : public PageSide {
public:
    DecoderPageSide(Presentation& presentation, PageDecoder& decoder, DisplaySwitches configured)
        : presentation_(presentation), decoder_(decoder), configured_(configured) {}
    void fullReset() override;
    DecodeProgress decode(PageBuffer& page) override;
    void endWaitingSequence() override { decoder_.endWaitingSequence(); }
    std::string pageId() const override;
    void lineEnded() override {
        if (receiver_)
            receiver_->abandon();
    }
    // A reset (dial, hang-up) also ends a telesoftware transfer that is under way.
    void setReceiver(TelesoftwareReceiver* receiver) { receiver_ = receiver; }

private:
    Presentation& presentation_;
    PageDecoder& decoder_;
    DisplaySwitches configured_;
    TelesoftwareReceiver* receiver_ = nullptr;
};

class Session {
public:
    // Starts as the library's initialisation does: full terminal reset, the configured
    // switches, status ": Offline", no port yet. With an installation directory, "tsw" is
    // set up below it and telesoftware files are received there; without one, transparent
    // blocks are read and dropped.
    Session(const AccessConfig& config, ConnectionHost& host,
            const std::filesystem::path& installDir = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Presentation& presentation() { return *presentation_; }
    const Presentation& presentation() const { return *presentation_; }
    Connection& connection() { return *connection_; }
    PageDecoder& decoder() { return *decoder_; }

private:
    // Heap-held so that the parts keep their addresses; declared in construction order.
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<PageBuffer> buffer_;
    std::unique_ptr<PageDecoder> decoder_;
    std::unique_ptr<DecoderPageSide> pageSide_;
    std::unique_ptr<Connection> connection_;
    class TitleStatus;
    std::unique_ptr<TitleStatus> titleStatus_;
    std::unique_ptr<TelesoftwareReceiver> receiver_;
};

} // namespace zentel

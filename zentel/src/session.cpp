#include "zentel/session.h"

#include "zentel/page_id.h"
#include "zentel/secret_memory.h"

namespace zentel {

DisplaySwitches switchesFrom(std::uint16_t word) {
    DisplaySwitches s;
    s.graphics = (word & kShowDrcs) != 0;
    s.colour = (word & kShowColours) != 0;
    s.size = (word & kShowSizes) != 0;
    s.echoWait = (word & kWaitForEcho) != 0;
    return s;
}

void DecoderPageSide::fullReset() {
    if (receiver_)
        receiver_->abandon();
    fullTerminalReset(presentation_);
    presentation_.switches = configured_;
}

DecodeProgress DecoderPageSide::decode(PageBuffer&) {
    const DecodePass pass = decoder_.decode();
    return {pass.promptSeen, pass.promptCleared, decoder_.waiting()};
}

std::string DecoderPageSide::pageId() const {
    return zentel::pageId(presentation_.screen);
}

// Telesoftware statuses go to the title as the connection's own do; a held one locks it.
class Session::TitleStatus final : public TelesoftwareHost {
public:
    explicit TitleStatus(Connection& c) : c_(c) {}
    void telesoftwareStatus(std::string_view status, bool hold) override {
        c_.setTitleLock(false);
        c_.setStatus(status);
        c_.setTitleLock(hold);
    }
    std::string centre() const override { return c_.centre(); }

private:
    Connection& c_;
};

Session::Session(const AccessConfig& config, ConnectionHost& host,
                 const std::filesystem::path& installDir)
    : presentation_(std::make_unique<Presentation>()), buffer_(std::make_unique<PageBuffer>()),
      decoder_(std::make_unique<PageDecoder>(*presentation_, *buffer_)),
      pageSide_(std::make_unique<DecoderPageSide>(*presentation_, *decoder_,
                                                  switchesFrom(config.switches))),
      connection_(std::make_unique<Connection>(config, *buffer_, *pageSide_, host)) {
    keepSecretsOutOfCoreDumps(); // the record's secrets lie here unscrambled
    pageSide_->fullReset();
    if (!installDir.empty()) {
        titleStatus_ = std::make_unique<TitleStatus>(*connection_);
        receiver_ = std::make_unique<TelesoftwareReceiver>(setUpReceptionDirectory(installDir),
                                                           *titleStatus_);
        decoder_->setTransparentDataSink(receiver_.get());
        pageSide_->setReceiver(receiver_.get());
    }
}

Session::~Session() {
    pageSide_->setReceiver(nullptr);
    decoder_->setTransparentDataSink(nullptr);
}

} // namespace zentel

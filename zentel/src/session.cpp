#include "zentel/session.h"

#include "zentel/page_id.h"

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

Session::Session(const AccessConfig& config, ConnectionHost& host)
    : presentation_(std::make_unique<Presentation>()), buffer_(std::make_unique<PageBuffer>()),
      decoder_(std::make_unique<PageDecoder>(*presentation_, *buffer_)),
      pageSide_(std::make_unique<DecoderPageSide>(*presentation_, *decoder_,
                                                  switchesFrom(config.switches))),
      connection_(std::make_unique<Connection>(config, *buffer_, *pageSide_, host)) {
    pageSide_->fullReset();
}

} // namespace zentel

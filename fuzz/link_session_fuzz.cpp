// Bytes from the line through the link layer, the page decoder and the automatic log-on, on a
// simulated clock, in chunks of varying size, with a hang-up at the end. Nothing may crash,
// the page buffer's indexes stay inside it and the hang-up always comes through to idle.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "zentel/session.h"

namespace {

class FuzzLine final : public zentel::SerialLine {
public:
    std::size_t read(std::span<std::uint8_t> into) override {
        std::size_t n = 0;
        while (n < into.size() && n < chunk && !incoming.empty()) {
            into[n++] = incoming.front();
            incoming.pop_front();
        }
        return n;
    }
    bool write(std::uint8_t) override { return true; }
    void discardInput() override { incoming.clear(); }
    std::deque<std::uint8_t> incoming;
    std::size_t chunk = 1;
};

class FuzzHost final : public zentel::ConnectionHost {
public:
    void setTitle(const std::string&) override {}
    void postDecodeRequest() override { ++posted; }
    std::int64_t nowMs() override { return now; }
    int posted = 0;
    std::int64_t now = 0;
};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    zentel::AccessConfig config;
    config.autoLogon = 1;
    config.connectionId.setBytes("123456789012");
    config.subscriberNumber.setBytes("0123456789");
    config.coUserNumber.setBytes("0001");
    config.password.setBytes("geheim");
    config.startPage.setBytes("\x13"
                              "0\x1c");
    config.switches = data[0] & 0x0F;

    FuzzHost host;
    zentel::Session session(config, host);
    zentel::Connection& c = session.connection();
    auto owned = std::make_unique<FuzzLine>();
    FuzzLine& line = *owned;
    c.attachLine(std::move(owned));

    int answered = 0;
    const auto settle = [&] {
        for (int steps = 0; steps < 10000; ++steps) {
            while (answered < host.posted) {
                ++answered;
                c.decodeRequest();
            }
            const auto next = c.msUntilNextStep();
            if (!next)
                return;
            host.now += std::max<std::int64_t>(*next, 1);
            c.timerTick();
        }
    };

    line.chunk = 1 + (data[0] >> 4) * 37;
    line.incoming.assign(data + 1, data + size);
    while (!line.incoming.empty()) {
        c.serialInput();
        settle();
        const zentel::PageBuffer& b = c.pageBuffer();
        check(b.writeIndex() >= 0 && b.writeIndex() < zentel::PageBuffer::kSize);
        check(b.readIndex() >= 0 && b.readIndex() < zentel::PageBuffer::kSize);
        check(b.committedEnd() >= 0 && b.committedEnd() < zentel::PageBuffer::kSize);
    }
    c.hangUp();
    settle();
    check(c.lineState() == zentel::LineState::Idle);
    check(!c.decodeRunning());
    return 0;
}

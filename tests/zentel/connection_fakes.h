#pragma once
// A connection with everything around it faked: the line, the clock, the host, the page side.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "zentel/connection.h"

namespace zentel::testing {

class FakeLine : public SerialLine {
public:
    std::size_t read(std::span<std::uint8_t> into) override {
        std::size_t n = 0;
        while (n < into.size() && !incoming.empty()) {
            into[n++] = static_cast<std::uint8_t>(incoming.front());
            incoming.pop_front();
        }
        return n;
    }
    bool write(std::uint8_t b) override {
        written += static_cast<char>(b);
        return true;
    }
    void discardInput() override { incoming.clear(); }
    bool closed() const override { return peerClosed && incoming.empty(); }

    std::deque<char> incoming;
    std::string written;
    bool peerClosed = false;
};

// Decodes nothing: it takes the committed bytes as they are and notes a DCT among them.
class FakePageSide : public PageSide {
public:
    void fullReset() override { ++resets; }
    DecodeProgress decode(PageBuffer& page) override {
        DecodeProgress p;
        while (page.readable() > 0) {
            const std::uint8_t b = page.peek(0);
            decoded += static_cast<char>(b);
            p.sawInputPrompt = p.sawInputPrompt || b == 0x1A;
            page.advanceRead(1);
        }
        return p;
    }
    std::string pageId() const override { return id; }

    std::string id;
    std::string decoded;
    int resets = 0;
};

class FakeHost : public ConnectionHost {
public:
    void setTitle(const std::string& title) override { titles.push_back(title); }
    void postDecodeRequest() override { ++posted; }
    void inputPrompt() override { ++prompts; }
    void beep() override { ++beeps; }
    void sent(std::string_view bytes, SendKind kind) override {
        if (kind != SendKind::Acknowledgement)
            sends.emplace_back(bytes);
    }
    std::int64_t nowMs() override { return now; }

    std::vector<std::string> titles;
    std::vector<std::string> sends; // texts and modem commands, one per send
    int posted = 0;
    int prompts = 0;
    int beeps = 0;
    std::int64_t now = 1000;
};

// Owns the fakes and a connection on them; the host's posted decode requests are answered
// as an event loop would.
struct Bench {
    explicit Bench(const AccessConfig& config = {}) : connection(config, buffer, page, host) {
        auto owned = std::make_unique<FakeLine>();
        line = owned.get();
        connection.attachLine(std::move(owned));
    }
    void arrive(const std::string& bytes) {
        line->incoming.insert(line->incoming.end(), bytes.begin(), bytes.end());
        connection.serialInput();
        answerDecodeRequests();
    }
    void answerDecodeRequests() {
        while (answered < host.posted) {
            ++answered;
            connection.decodeRequest();
        }
    }
    // Lets time pass in steps as the host's timer would.
    void wait(std::int64_t ms) {
        const std::int64_t end = host.now + ms;
        while (host.now < end) {
            const auto next = connection.msUntilNextStep();
            host.now = next ? std::min(end, host.now + std::max<std::int64_t>(*next, 1)) : end;
            connection.timerTick();
            answerDecodeRequests();
        }
    }

    PageBuffer buffer;
    FakePageSide page;
    FakeHost host;
    Connection connection;
    FakeLine* line = nullptr;
    int answered = 0;
};

} // namespace zentel::testing

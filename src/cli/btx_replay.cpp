// `btx replay FILE [--config REZ.CFG] [--reveal]`: a recorded byte stream from a centre fed
// through the link layer, the decoder and the log-on on a simulated clock.

#include <optional>
#include <ostream>

#include "cli/btx_command.h"
#include "cli/btx_options.h"
#include "cli/cept_command.h"
#include "cli/input_file.h"
#include "zentel/session.h"

namespace domora::cli {
namespace {

// Hands out the recording a byte at a time; takes whatever the terminal sends.
class ReplayLine final : public zentel::SerialLine {
public:
    std::size_t read(std::span<std::uint8_t> into) override {
        if (into.empty() || !next_)
            return 0;
        into[0] = *next_;
        next_.reset();
        return 1;
    }
    bool write(std::uint8_t) override { return true; }
    void discardInput() override { next_.reset(); }
    void arrive(std::uint8_t b) { next_ = b; }

private:
    std::optional<std::uint8_t> next_;
};

class ReplayHost final : public zentel::ConnectionHost {
public:
    ReplayHost(std::ostream& out, bool reveal) : out_(out), reveal_(reveal) {}
    void setTitle(const std::string&) override {}
    void postDecodeRequest() override { ++posted; }
    void sent(std::string_view bytes, zentel::SendKind kind) override {
        static const char* digits = "0123456789abcdef";
        std::string line;
        for (const char c : bytes) {
            const auto b = static_cast<std::uint8_t>(c);
            if (!line.empty())
                line += ' ';
            // Secrets show only their shape, and the terminator that may follow them.
            if (kind == zentel::SendKind::Secret && !reveal_ && b != 0x1C) {
                line += "**";
            } else {
                line += digits[b >> 4];
                line += digits[b & 15];
            }
        }
        out_ << line << '\n';
    }
    std::int64_t nowMs() override { return now; }

    int posted = 0;
    std::int64_t now = 0;

private:
    std::ostream& out_;
    bool reveal_;
};

} // namespace

int runBtxReplay(const Args& args, Io& io) {
    BtxOptions options;
    if (!parseBtxOptions(args, {"--config", "--reveal"},
                         "btx replay FILE [--config REZ.CFG] [--reveal]", options, io))
        return kExitUsage;
    constexpr std::size_t kLargestRecording = 16 << 20;
    const auto recording = readInputFile(options.file, kLargestRecording, "btx replay", io.err);
    if (!recording)
        return kExitUsage;
    zentel::AccessConfig config;
    if (!loadConfigOption(options, config, "btx replay", io))
        return kExitUsage;

    ReplayHost host(io.out, options.reveal);
    zentel::Session session(config, host);
    zentel::Connection& connection = session.connection();
    auto owned = std::make_unique<ReplayLine>();
    ReplayLine& line = *owned;
    connection.attachLine(std::move(owned));

    int answered = 0;
    const auto settle = [&] {
        for (;;) {
            while (answered < host.posted) {
                ++answered;
                connection.decodeRequest();
            }
            const auto next = connection.msUntilNextStep();
            if (!next)
                break;
            host.now += std::max<std::int64_t>(*next, 1);
            connection.timerTick();
        }
    };
    for (const char c : *recording) {
        line.arrive(static_cast<std::uint8_t>(c));
        connection.serialInput();
        settle();
    }
    printScreenText(session.presentation(), io.out);
    return kExitOk;
}

} // namespace domora::cli

#pragma once
// The time-outs of a terminal session without a window: a silent or half-working modem or
// centre must not keep `btx connect` waiting for ever. And the pace of the printed screens:
// a stream of garbage must not flood standard output.
//
// Both are plain state machines on a millisecond clock that the caller passes in.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace domora::cli {

struct ConnectLimits {
    std::int64_t modemAnswerMs = 10000; // any byte from the modem after the dial began
    std::int64_t connectMs = 60000;     // "CONNECT" after the modem answered
    std::int64_t firstPageMs = 30000;   // the centre's first request for input after CONNECT
};

class DialWatch {
public:
    // `dialling`: the configuration dials (without it only the modem's answer is awaited).
    DialWatch(const ConnectLimits& limits, bool dialling, std::int64_t now);

    void received(std::span<const std::uint8_t> bytes, std::int64_t now);
    void promptReached(std::int64_t now);

    // Why the session must end now: a time-out passed, the modem reported a failed dial, or
    // the carrier went after the connection stood; empty while all is well.
    std::string failure(std::int64_t now) const;
    bool modemAnswered() const { return answered_; }

private:
    enum class Phase { ModemAnswer, Connect, WaitingWithoutDial, FirstPage, Online };
    void enter(Phase phase, std::int64_t now);
    bool saw(std::string_view word) const;

    ConnectLimits limits_;
    bool dialling_;
    Phase phase_ = Phase::ModemAnswer;
    std::int64_t since_;
    bool answered_ = false;
    std::string tail_; // the last bytes of modem text, for words split across reads
    std::string failure_;
};

// At most one screen per interval; a screen asked for within it is printed when it ends, or at
// once when the session is about to ask for input.
class ScreenPacer {
public:
    static constexpr std::int64_t kIntervalMs = 250;

    void wanted() { pending_ = true; }
    // Whether to print now; `force` when the next request is read right after.
    bool due(std::int64_t now, bool force = false);

private:
    bool pending_ = false;
    bool printed_ = false;
    std::int64_t last_ = 0;
};

} // namespace domora::cli

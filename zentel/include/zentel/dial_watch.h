#pragma once
// The time-outs of a dial: a silent or half-working modem or centre must not keep a session
// waiting for ever. A plain state machine on a millisecond clock that the caller passes in.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentel {

struct DialFault {
    enum class Kind { None, ModemSilent, NoConnect, NoPage, DialFailed, CarrierLost, CentreSilent };
    Kind kind = Kind::None;
    std::string message; // German in Windows-1252, for a message box
};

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
    // The same for the window: the fault and its German message (kind None: all is well).
    DialFault fault(std::int64_t now) const;
    // A raw CEPT line: no modem, so only the centre's first bytes are awaited, as long as a
    // modem's answer is.
    static DialWatch rawLine(const ConnectLimits& limits, std::int64_t now);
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
    DialFault::Kind failureKind_ = DialFault::Kind::None;
    bool raw_ = false;
};

} // namespace zentel

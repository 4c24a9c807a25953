#include "zentel/dial_watch.h"

#include <array>

namespace zentel {
namespace {

constexpr std::size_t kTailBytes = 64;

// Modem answers that end a dial at once.
constexpr std::array<std::string_view, 5> kDialFailures = {"NO CARRIER", "BUSY", "NO DIALTONE",
                                                           "NO DIAL TONE", "NO ANSWER"};

std::string seconds(std::int64_t ms) {
    return std::to_string((ms + 999) / 1000) + " s";
}

} // namespace

DialWatch::DialWatch(const ConnectLimits& limits, bool dialling, std::int64_t now)
    : limits_(limits), dialling_(dialling), since_(now) {}

DialWatch DialWatch::rawLine(const ConnectLimits& limits, std::int64_t now) {
    DialWatch w(limits, false, now);
    w.raw_ = true;
    return w;
}

DialFault DialWatch::fault(std::int64_t now) const {
    using K = DialFault::Kind;
    const std::string why = failure(now);
    if (why.empty())
        return {};
    if (!failure_.empty()) {
        if (failureKind_ == K::CarrierLost)
            return {K::CarrierLost, "Die Verbindung ist abgebrochen (NO CARRIER)."};
        return {K::DialFailed, "Die Verbindung kam nicht zustande: Das Modem meldet \"" +
                                   failure_.substr(std::string_view("the modem answered ").size()) +
                                   "\"."};
    }
    switch (phase_) {
    case Phase::ModemAnswer:
        if (raw_)
            return {K::CentreSilent, "Der Rechner sendet nichts."};
        return {K::ModemSilent, "Das Modem antwortet nicht.\r\nBitte \xFC" "berpr\xFC" "fen Sie "
                                "Modem und Schnittstelle."};
    case Phase::Connect:
        return {K::NoConnect, "Das Modem hat keine Verbindung aufgebaut."};
    default:
        return {K::NoPage, "Die Zentrale sendet keine Seite."};
    }
}

void DialWatch::enter(Phase phase, std::int64_t now) {
    phase_ = phase;
    since_ = now;
    tail_.clear();
}

bool DialWatch::saw(std::string_view word) const {
    return tail_.find(word) != std::string::npos;
}

void DialWatch::received(std::span<const std::uint8_t> bytes, std::int64_t now) {
    if (bytes.empty() || !failure_.empty())
        return;
    if (phase_ == Phase::ModemAnswer) {
        answered_ = true;
        if (raw_) { // the centre is there: the first page follows
            enter(Phase::Online, now);
            return;
        }
        enter(dialling_ ? Phase::Connect : Phase::WaitingWithoutDial, now);
    }
    tail_.append(bytes.begin(), bytes.end());
    if (tail_.size() > kTailBytes)
        tail_.erase(0, tail_.size() - kTailBytes);
    switch (phase_) {
    case Phase::Connect:
    case Phase::WaitingWithoutDial:
        if (saw("CONNECT")) {
            enter(Phase::FirstPage, now);
            return;
        }
        for (const std::string_view word : kDialFailures)
            if (saw(word))
                if (failure_.empty()) {
                    failure_ = "the modem answered " + std::string(word);
                    failureKind_ = DialFault::Kind::DialFailed;
                }
        break;
    case Phase::FirstPage:
    case Phase::Online:
        if (saw("NO CARRIER"))
        {
            failure_ = "the connection has gone (NO CARRIER)";
            failureKind_ = DialFault::Kind::CarrierLost;
        }
        break;
    case Phase::ModemAnswer:
        break;
    }
}

void DialWatch::promptReached(std::int64_t now) {
    if (phase_ == Phase::FirstPage || phase_ == Phase::WaitingWithoutDial)
        enter(Phase::Online, now);
}

std::string DialWatch::failure(std::int64_t now) const {
    if (!failure_.empty())
        return failure_;
    const std::int64_t waited = now - since_;
    switch (phase_) {
    case Phase::ModemAnswer:
        if (raw_ && waited >= limits_.modemAnswerMs)
            return "the centre sent nothing within " + seconds(limits_.modemAnswerMs);
        if (waited >= limits_.modemAnswerMs)
            return "the modem did not answer within " + seconds(limits_.modemAnswerMs);
        break;
    case Phase::Connect:
        if (waited >= limits_.connectMs)
            return "no CONNECT from the modem within " + seconds(limits_.connectMs);
        break;
    case Phase::FirstPage:
        if (waited >= limits_.firstPageMs)
            return "no page from the centre within " + seconds(limits_.firstPageMs);
        break;
    case Phase::WaitingWithoutDial:
    case Phase::Online:
        break;
    }
    return {};
}

} // namespace zentel

#include "zentel/connection.h"

#include <algorithm>
#include <array>

#include "zentel/typed_text.h"

namespace zentel {
namespace {

constexpr std::uint8_t kTerminator = kTerminatorByte;
constexpr std::uint8_t kInitiator = kInitiatorByte;
constexpr std::int64_t kEchoWaitMs = 2000;
constexpr std::int64_t kModemPauseMs = 1000;
constexpr int kWriteAttempts = 10;

// Bytes that pass-through never hands to the page.
bool droppedByPassThrough(std::uint8_t b) {
    return b <= 0x07 || b == 0x09 || b == 0x12 || (b >= 0x15 && b <= 0x1E);
}

std::string withTerminatorBelow(std::string_view text, std::size_t full) {
    std::string out(text);
    if (out.size() < full)
        out += static_cast<char>(kTerminator);
    return out;
}

} // namespace

// The link layer's view of the connection.
class Connection::Link final : public LinkPort {
public:
    explicit Link(Connection& c) : c_(c) {}
    void sendControl(std::string_view bytes) override {
        if (!c_.line_)
            return;
        c_.host_.sent(bytes, SendKind::Acknowledgement);
        for (const char b : bytes)
            c_.sendByte(static_cast<std::uint8_t>(b));
    }
    void requestDecode() override { c_.requestDecode(); }
    bool decodeBusy() const override { return c_.decodeRunning_ || c_.requestPending_; }
    void passThrough(std::uint8_t b) override { c_.passThrough(b); }
    void blockStarted() override {
        c_.offline_ = false;
        c_.setStatus(": Online");
    }

private:
    Connection& c_;
};

Connection::Connection(const AccessConfig& config, PageBuffer& buffer, PageSide& page,
                       ConnectionHost& host)
    : config_(config), page_(page), host_(host), linkPort_(std::make_unique<Link>(*this)),
      buffer_(buffer) {
    logonFinished_ = notifyHost_ = config_.autoLogon == 0;
    setStatus(": Offline");
}

Connection::~Connection() = default;

bool Connection::openPort(const PortPaths& paths) {
    line_.reset();
    if (config_.port >= 1 && config_.port <= 4)
        line_ =
            openSerialPort(paths.com[static_cast<std::size_t>(config_.port - 1)], config_.baudRate);
    ring_.clear();
    return line_ != nullptr;
}

void Connection::attachLine(std::unique_ptr<SerialLine> line) {
    raw_ = false;
    line_ = std::move(line);
    ring_.clear();
}

bool Connection::openTcp(std::string_view address) {
    tcpAddress_ = std::string(address);
    attachRawLine(openTcpLine(address));
    return line_ != nullptr;
}

void Connection::useTcp(std::string_view address) {
    tcpAddress_ = std::string(address);
    line_.reset();
    ring_.clear();
    raw_ = true;
    rawDialled_ = false;
    lineGone_ = false;
    host_.lineChanged();
}

void Connection::attachRawLine(std::unique_ptr<SerialLine> line) {
    attachLine(std::move(line));
    raw_ = true;
    rawDialled_ = lineState_ == LineState::Dialling; // a dial opening the line reads it at once
    host_.lineChanged();
}

void Connection::closeRawLine() {
    line_.reset();
    ring_.clear();
    host_.lineChanged();
}

// ---- status -------------------------------------------------------------------------

void Connection::setStatus(std::string_view status) {
    if (titleLock_ || lastStatus_ == status)
        return;
    lastStatus_ = std::string(status);
    host_.setTitle(std::string(kTitlePrefix) + *lastStatus_);
}

// ---- serial input and the link layer --------------------------------------------------

void Connection::serialInput() {
    redrawAllowed_ = false;
    if (!line_)
        return;
    if (raw_) {
        rawInput();
        return;
    }
    if (lineState_ == LineState::HangingUp) {
        std::array<std::uint8_t, 256> scrap;
        for (int i = 0; i < 64 && line_->read(scrap) > 0; ++i) {
        }
        line_->discardInput();
        return;
    }
    for (;;) {
        const auto space = ring_.writable();
        if (space.empty())
            break;
        const std::size_t n = line_->read(space);
        if (n == 0)
            break;
        host_.received(space.first(n));
        ring_.wrote(n);
        if (serialProcessing_)
            continue;
        serialProcessing_ = true;
        while (!ring_.empty())
            link_.process(ring_.take(), buffer_, *linkPort_);
        serialProcessing_ = false;
    }
    if (line_->closed())
        host_.lineChanged(); // gone: the host stops watching it
    continueDecodePass();
    pump();
}

// A raw CEPT line: every byte is page data. Only as much is read as the page buffer has room
// for; the rest waits in the line until a decode pass has made room.
void Connection::rawInput() {
    if (!rawDialled_)
        return; // waits in the line for the dial's reset
    if (lineState_ == LineState::HangingUp) {
        line_->discardInput();
        return;
    }
    for (;;) {
        auto space = ring_.writable();
        space = space.first(std::min<std::size_t>(
            space.size(), static_cast<std::size_t>(std::max(0, buffer_.freeSpace()))));
        const std::size_t n = space.empty() ? 0 : line_->read(space);
        if (n == 0)
            break;
        host_.received(space.first(n));
        ring_.wrote(n);
        while (!ring_.empty())
            buffer_.store(ring_.take());
        buffer_.commit();
        if (offline_) {
            offline_ = false;
            setStatus(": Online");
        }
        requestDecode();
        continueDecodePass();
    }
    if (line_->closed()) { // what came before the end is shown, then the line is down
        if (decodeRunning_)
            continueDecodePass();
        else
            decodeRequest();
        centreHungUp();
        return;
    }
    continueDecodePass();
    pump();
}

void Connection::passThrough(std::uint8_t b) {
    echo_ = true;
    if (lineState_ == LineState::HangingUp || droppedByPassThrough(b))
        return;
    buffer_.advanceWrite();
    buffer_.commit();
    requestDecode();
    if (page_.pageId().starts_with("L9")) {
        offline_ = true;
        setStatus(": Offline");
        titleLock_ = true;
    }
    host_.drawDirtyRows();
}

// ---- decode passes ----------------------------------------------------------------------

void Connection::requestDecode() {
    if (decodeRunning_ || requestPending_)
        return;
    requestPending_ = true;
    host_.postDecodeRequest();
}

void Connection::decodeRequest() {
    if (decodeRunning_)
        return; // the running pass reads on to the committed end by itself
    decodeRunning_ = true;
    passSawPrompt_ = false;
    continueDecodePass();
}

void Connection::continueDecodePass() {
    if (!decodeRunning_)
        return;
    while (!closing_ && (buffer_.readable() > 0)) {
        const int before = buffer_.readIndex();
        const DecodeProgress p = page_.decode(buffer_);
        if (p.clearedInputPrompt)
            inputPromptSeen_ = false;
        passSawPrompt_ = passSawPrompt_ || p.sawInputPrompt;
        if (p.waitingForBytes) {
            host_.drawDirtyRows(); // what came so far shows while the rest is on its way
            return; // resumed when more bytes are committed, or released by a hang-up
        }
        if (buffer_.readIndex() == before)
            break;
    }
    if (closing_) { // a log-off releases the decoder; what it had not read is dropped
        page_.endWaitingSequence();
        buffer_.advanceRead(buffer_.readable());
    }
    finishDecodePass();
}

void Connection::finishDecodePass() {
    redrawAllowed_ = true;
    decodeRunning_ = false;
    requestPending_ = false;
    host_.drawDirtyRows();
    if (!closing_ && passSawPrompt_)
        handleInputPrompt();
}

// ---- automatic log-on ---------------------------------------------------------------------

void Connection::logonFinishedNow() {
    logonFinished_ = true;
    notifyHost_ = true;
}

void Connection::sendPasswordStep() {
    if (config_.startPage.empty())
        logonFinishedNow();
    sendText(withTerminatorBelow(config_.password.bytes(), 8), SendKind::Secret);
}

void Connection::handleInputPrompt() {
    setStatus(": Bitte Eingabe");
    inputPromptSeen_ = true;
    host_.drawDirtyRows();
    host_.promptReached();
    answerInputPrompt();
    pump(); // a send-and-wait may have waited for this prompt
}

void Connection::answerInputPrompt() {
    if (logonFinished_) {
        if (notifyHost_)
            host_.inputPrompt();
        return;
    }
    const std::string id = page_.pageId();
    if (id == "L100") {
        if (config_.connectionId.empty()) {
            sendText(std::string(1, static_cast<char>(kTerminator)));
            logonFinishedNow();
        } else {
            sendText(config_.connectionId.bytes(), SendKind::Secret);
            l100Answered_ = true;
            l110Step_ = 0;
        }
    } else if (id == "L110") {
        const int step = l110Step_;
        l110Step_ = std::min(l110Step_ + 1, 3);
        if (step == 0)
            sendText(withTerminatorBelow(config_.subscriberNumber.bytes(), 12), SendKind::Secret);
        else if (step == 1)
            sendText(config_.coUserNumber.bytes());
        else if (step == 2)
            sendPasswordStep();
    } else if (id == "L120") {
        if (l100Answered_)
            sendText(config_.coUserNumber.bytes());
        else
            sendPasswordStep();
        l100Answered_ = false;
    } else if (id == "L200") {
        logonFinishedNow();
        if (!config_.startPage.empty())
            sendText(config_.startPage.bytes());
    } else {
        // A centre whose log-on page carries no log-on id: the user logs on by hand.
        logonFinishedNow();
        host_.inputPrompt();
    }
}

// ---- sending ----------------------------------------------------------------------------

void Connection::sendByte(std::uint8_t b) {
    if (!line_)
        return;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt)
        if (line_->write(b))
            return;
}

void Connection::queueCall(std::function<void()> call) {
    queue_.push_back({Step::Kind::Call, 0, false, 0, std::move(call)});
}

void Connection::queuePause(std::int64_t ms) {
    queue_.push_back({Step::Kind::Pause, 0, false, ms, {}});
}

void Connection::queueText(std::string_view bytes, SendKind kind) {
    if (!line_ || bytes.empty())
        return;
    queueCall([this, text = std::string(bytes), kind] { host_.sent(text, kind); });
    const bool echoWait = !raw_ && (config_.switches & kWaitForEcho) != 0;
    for (const char b : bytes)
        queue_.push_back({Step::Kind::Byte, static_cast<std::uint8_t>(b), echoWait, 0, {}});
}

void Connection::queueModemCommand(std::string_view command) {
    std::string sent;
    for (const char c : command)
        if (c != '~')
            sent += c == '|' ? '\r' : c;
    if (line_ && !sent.empty())
        queueCall([this, sent] { host_.sent(sent, SendKind::ModemCommand); });
    for (const char c : command) {
        if (c == '~')
            queuePause(kModemPauseMs);
        else
            queue_.push_back(
                {Step::Kind::Byte, static_cast<std::uint8_t>(c == '|' ? '\r' : c), false, 0, {}});
    }
}

void Connection::sendText(std::string_view bytes, SendKind kind) {
    queueText(bytes, kind);
    pump();
}

void Connection::sendTextAndWait(std::string_view bytes, std::function<void(bool)> done) {
    waitCallbacks_.push_back(std::move(done));
    queueCall([this] {
        restoreNotify_ = notifyHost_;
        notifyHost_ = false;
        inputPromptSeen_ = false;
    });
    queueText(bytes, SendKind::Text);
    queue_.push_back({Step::Kind::AwaitPrompt, 0, false, kPromptWaitLimitMs, {}});
    pump();
}

bool Connection::keyboardCharacter(std::uint16_t key) {
    if (closing_) { // after a hang-up the modem itself is spoken to
        if (key > 0xFF)
            return false;
        sendText(std::string(1, static_cast<char>(key)));
        return true;
    }
    switch (key) {
    case 0x08:
        sendText("\x08");
        return true;
    case 0x0A:
    case 0x0D:
    case kTerminator:
    case '#': // the keypad's terminator and initiator, as the centres take them
        sendText(std::string(1, static_cast<char>(kTerminator)));
        return true;
    case 0x1D:
    case '*':
        sendText(std::string(1, static_cast<char>(kInitiator)));
        return true;
    default:
        break;
    }
    if (key < 0x20)
        return true; // other controls are not the user's to send
    const std::optional<std::string> form = ceptForm(typedCharacter(key));
    if (!form) {
        host_.beep();
        return false;
    }
    sendText(*form);
    return true;
}

// ---- the output queue --------------------------------------------------------------------

void Connection::pump() {
    if (pumping_)
        return;
    pumping_ = true;
    for (;;) {
        if (waiting_ != Waiting::None) {
            const bool due = host_.nowMs() >= waitUntil_;
            const bool done = due || (waiting_ == Waiting::Echo && echo_) ||
                              (waiting_ == Waiting::Prompt && inputPromptSeen_);
            if (!done)
                break;
            const Waiting ended = waiting_;
            waiting_ = Waiting::None;
            if (ended == Waiting::Prompt) {
                notifyHost_ = restoreNotify_;
                auto done = std::move(waitCallbacks_.front());
                waitCallbacks_.pop_front();
                if (done)
                    done(inputPromptSeen_);
            }
        }
        if (queue_.empty())
            break;
        Step step = std::move(queue_.front());
        queue_.pop_front();
        const std::int64_t now = host_.nowMs();
        switch (step.kind) {
        case Step::Kind::Byte:
            echo_ = false;
            sendByte(step.byte);
            if (step.echoWait) {
                waiting_ = Waiting::Echo;
                waitUntil_ = now + kEchoWaitMs;
            }
            break;
        case Step::Kind::Pause: // more than the pause must have passed
            waiting_ = Waiting::Time;
            waitUntil_ = now + step.ms + 1;
            break;
        case Step::Kind::AwaitPrompt:
            waiting_ = Waiting::Prompt;
            waitUntil_ = now + step.ms;
            break;
        case Step::Kind::Call:
            step.call();
            break;
        }
    }
    pumping_ = false;
}

void Connection::cancelQueue() {
    queue_.clear();
    if (waiting_ == Waiting::Prompt)
        notifyHost_ = restoreNotify_;
    waiting_ = Waiting::None;
}

void Connection::timerTick() {
    pump();
}

std::optional<std::int64_t> Connection::msUntilNextStep() {
    if (waiting_ != Waiting::None)
        return std::max<std::int64_t>(0, waitUntil_ - host_.nowMs());
    if (!queue_.empty())
        return 0;
    return std::nullopt;
}

// ---- dial and hang-up ----------------------------------------------------------------------

void Connection::dial() {
    if (lineState_ == LineState::Dialling)
        return;
    if (lineState_ == LineState::HangingUp) {
        dialAfterHangUp_ = true; // dials as soon as the hang-up is through
        return;
    }
    startDial();
}

void Connection::startDial() {
    lineState_ = LineState::Dialling;
    closing_ = false;
    titleLock_ = false;
    page_.fullReset();
    inputPromptSeen_ = false;
    host_.drawAll();
    setStatus(": Offline");
    const bool manual = config_.autoLogon == 0;
    logonFinished_ = notifyHost_ = manual;
    // A new connection logs on from the start, whichever log-on pages the last one showed.
    l100Answered_ = false;
    l110Step_ = 0;
    serialProcessing_ = decodeRunning_ = requestPending_ = false;
    ring_.clear();
    buffer_.advanceRead(buffer_.readable());
    offline_ = true;
    if (raw_) {
        startRawDial();
        return;
    }

    queuePause(10);
    queueCall([this] { setStatus(": Modem wird initialisiert"); });
    queueModemCommand(std::string(config_.initCommand.bytes()) +
                      std::string(config_.terminator.bytes()));
    if (config_.autoDial) {
        queuePause(1000);
        queueCall([this] { setStatus(": Verbindung wird aufgebaut"); });
        queueModemCommand(
            std::string(config_.dialCommand.bytes()) + std::string(config_.phoneNumber.bytes()) +
            std::string(config_.dialSuffix.bytes()) + std::string(config_.terminator.bytes()));
    }
    queueCall([this, manual] {
        logonFinished_ = notifyHost_ = manual;
        lineState_ = LineState::Idle;
    });
    pump();
}

void Connection::startRawDial() {
    lineGone_ = false;
    setStatus(": Verbindung wird aufgebaut");
    if (!line_ && !tcpAddress_.empty())
        attachRawLine(openTcpLine(tcpAddress_));
    setStatus(line_ ? ": Online" : ": Offline");
    offline_ = !line_;
    lineState_ = LineState::Idle;
    if (!rawDialled_) {
        rawDialled_ = true;
        host_.lineChanged();
    }
    if (!line_ && !tcpAddress_.empty())
        host_.tcpRefused(tcpAddress_); // on every dial, not only the first
}

// The centre closed the connection: unlike a hang-up of our own the page stays on the screen
// and the status says what happened.
void Connection::centreHungUp() {
    dialAfterHangUp_ = false;
    auto unanswered = std::move(waitCallbacks_);
    waitCallbacks_.clear();
    cancelQueue();
    lineGone_ = true;
    closing_ = true;
    inputPromptSeen_ = false;
    logonFinished_ = true;
    notifyHost_ = false;
    offline_ = true;
    continueDecodePass(); // releases a decoder waiting for bytes that will not come
    page_.lineEnded();
    closeRawLine();
    serialProcessing_ = decodeRunning_ = requestPending_ = false;
    lineState_ = LineState::Idle;
    titleLock_ = false;
    setStatus(kEndedStatus);
    host_.drawDirtyRows();
    for (auto& done : unanswered)
        if (done)
            done(false);
}

void Connection::hangUp() {
    if (lineState_ == LineState::HangingUp)
        return;
    dialAfterHangUp_ = false;
    auto unanswered = std::move(waitCallbacks_);
    waitCallbacks_.clear();
    cancelQueue(); // a dial or sends still under way end here

    closing_ = true;
    lineState_ = LineState::HangingUp;
    inputPromptSeen_ = false;
    logonFinished_ = true;
    notifyHost_ = false;
    offline_ = true;
    page_.fullReset();
    host_.drawAll();
    titleLock_ = false;
    setStatus(": Verbindung wird abgebaut");
    continueDecodePass(); // releases a decoder waiting for bytes

    if (line_ && !raw_)
        queueModemCommand(std::string(config_.hangupCommand.bytes()) +
                          std::string(config_.terminator.bytes()));
    queueCall([this] { finishHangUp(); });
    pump();
    for (auto& done : unanswered)
        if (done)
            done(false);
}

void Connection::finishHangUp() {
    if (raw_ && line_) {
        closeRawLine();
    } else if (line_) {
        std::array<std::uint8_t, 256> scrap;
        for (int i = 0; i < 64 && line_->read(scrap) > 0; ++i) {
        }
        line_->discardInput();
    }
    setStatus(": Offline");
    serialProcessing_ = decodeRunning_ = requestPending_ = false;
    lineState_ = LineState::Idle;
    if (dialAfterHangUp_) {
        dialAfterHangUp_ = false;
        startDial();
    }
}

} // namespace zentel

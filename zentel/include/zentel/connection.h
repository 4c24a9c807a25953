#pragma once
// The connection side of the terminal: serial input through the ring and the link layer into
// the page buffer, decode passes, status texts, modem commands, dial and hang-up, sending
// with the echo wait, and the automatic log-on.
//
// Nothing here blocks. Pauses, echo waits and the wait for the next input prompt are steps of
// an output queue that resume when the host reports that the line is readable
// (serialInput) or that time has passed (timerTick); msUntilNextStep tells the host when the
// next step falls due. A decode request is posted to the host, which answers it later with
// decodeRequest(), never from inside postDecodeRequest().

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zentel/access_config.h"
#include "zentel/link_layer.h"
#include "zentel/page_buffer.h"
#include "zentel/serial_line.h"
#include "zentel/serial_ring.h"

namespace zentel {

enum class LineState { Dialling = 0, HangingUp = 1, Idle = 2 };

// What went out, for hosts that log or show it.
enum class SendKind { Acknowledgement, ModemCommand, Text, Secret };

// The decoder and screen as the connection sees them.
struct DecodeProgress {
    bool sawInputPrompt = false;     // a DCT was decoded
    bool clearedInputPrompt = false; // a reset sequence cleared the input-prompt flag
    bool waitingForBytes = false;    // a sequence has begun whose bytes are not all committed
};

class PageSide {
public:
    virtual ~PageSide() = default;
    // The full terminal reset (before each dial and at each log-off).
    virtual void fullReset() = 0;
    // Decodes from the buffer's read index to its committed end.
    virtual DecodeProgress decode(PageBuffer& page) = 0;
    // A log-off: a sequence waiting for bytes ends here.
    virtual void endWaitingSequence() {}
    // The page number at the end of row 1 (digits, "F", "L" in the text set), or empty.
    virtual std::string pageId() const = 0;
    // The centre ended the connection: the page stays, a transfer under way ends.
    virtual void lineEnded() {}
};

class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;
    virtual void setTitle(const std::string& title) = 0;
    // The host answers with Connection::decodeRequest() from its event loop.
    virtual void postDecodeRequest() = 0;
    // An input prompt after the log-on, while the host wants to hear of them.
    virtual void inputPrompt() {}
    // Every input prompt, before the automatic log-on answers it: the page is complete.
    virtual void promptReached() {}
    // A typed character was refused.
    virtual void beep() {}
    virtual void drawDirtyRows() {}
    virtual void drawAll() {}
    virtual void sent(std::string_view /*bytes*/, SendKind /*kind*/) {}
    // Bytes as they came from the line, before the link layer (modem texts, blocks).
    virtual void received(std::span<const std::uint8_t> /*bytes*/) {}
    // The line's descriptor has changed (a TCP connection opened or closed): watch the new one.
    virtual void lineChanged() {}
    // A dial found nobody answering at the TCP address.
    virtual void tcpRefused(const std::string& /*address*/) {}
    // Milliseconds of a monotonic clock.
    virtual std::int64_t nowMs() = 0;
};

class Connection {
public:
    static constexpr std::string_view kTitlePrefix = "Velta Datex-J (1.1 g ) ";
    // A send-and-wait gives up after this long without an input prompt.
    static constexpr std::int64_t kPromptWaitLimitMs = 30000;
    static constexpr std::string_view kEndedStatus = ": Verbindung beendet";

    // The buffer, page side and host are borrowed and must outlive the connection.
    Connection(const AccessConfig& config, PageBuffer& buffer, PageSide& page,
               ConnectionHost& host);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the configured COM number's device; false when it is not usable.
    bool openPort(const PortPaths& paths);
    // Connects to a centre that sends raw CEPT over TCP ("HOST:PORT") instead of a modem:
    // no modem commands, no block protocol, no echo wait; every byte goes to the decoder.
    // A hang-up closes the connection and the next dial opens it again. False when nobody
    // answers there.
    bool openTcp(std::string_view address);
    // The same address for the next dial, which connects; a line open now is closed.
    void useTcp(std::string_view address);
    const std::string& tcpAddress() const { return tcpAddress_; }
    // Uses the given line instead of a device (null: no port).
    void attachLine(std::unique_ptr<SerialLine> line);
    // The same with a raw CEPT line, as openTcp makes it.
    void attachRawLine(std::unique_ptr<SerialLine> line);
    bool rawCept() const { return raw_; }
    // The centre closed a raw CEPT line by itself: the page stays on the screen, the status
    // says that the connection has ended, and the next dial connects again.
    bool lineGone() const { return lineGone_; }
    // The serial line itself has gone (nothing more can arrive; it is no longer watched).
    bool lineClosed() const { return line_ && line_->closed(); }
    bool portOpen() const { return line_ != nullptr; }
    // -1 without a line or once it has gone, and for a raw CEPT line until the first dial:
    // what the centre sends at once on connecting must wait for the reset of the dial.
    int lineDescriptor() const {
        return line_ && (!raw_ || rawDialled_) && !line_->closed() ? line_->descriptor() : -1;
    }

    // Events from the host.
    void serialInput();
    void decodeRequest();
    void timerTick();
    std::optional<std::int64_t> msUntilNextStep();

    // Commands.
    void dial();
    void hangUp();
    void sendText(std::string_view bytes, SendKind kind = SendKind::Text);
    // done(true) when the next input prompt came, done(false) when it did not in time or
    // a hang-up came first.
    void sendTextAndWait(std::string_view bytes, std::function<void(bool)> done = {});
    // A character the user typed (as typedCharacter() reads it): "*" and "#" are the
    // initiator and terminator, Enter the terminator, other characters go out in their CEPT
    // form. False when it has none: it is refused with a beep and nothing is sent.
    bool keyboardCharacter(std::uint16_t key);

    void setStatus(std::string_view status);
    void setTitleLock(bool on) { titleLock_ = on; }
    void forgetLastStatus() { lastStatus_.reset(); }

    LineState lineState() const { return lineState_; }
    bool offline() const { return offline_; }
    bool closing() const { return closing_; }
    bool inputPromptSeen() const { return inputPromptSeen_; }
    bool logonFinished() const { return logonFinished_; }
    bool redrawAllowed() const { return redrawAllowed_; }
    bool decodeRunning() const { return decodeRunning_; }
    const std::optional<std::string>& lastStatus() const { return lastStatus_; }
    const AccessConfig& config() const { return config_; }
    // The centre this connection reaches: "HOST:PORT" of a TCP centre, else the number the
    // modem dials (Windows-1252 bytes of the configuration).
    std::string centre() const {
        return !tcpAddress_.empty() ? tcpAddress_ : std::string(config_.phoneNumber.bytes());
    }
    const LinkLayer& link() const { return link_; }
    const PageBuffer& pageBuffer() const { return buffer_; }

private:
    class Link;
    struct Step {
        enum class Kind { Byte, Pause, Call, AwaitPrompt } kind;
        std::uint8_t byte = 0;
        bool echoWait = false;
        std::int64_t ms = 0;
        std::function<void()> call;
    };
    enum class Waiting { None, Time, Echo, Prompt };

    void sendByte(std::uint8_t b);
    void queueText(std::string_view bytes, SendKind kind);
    void queueModemCommand(std::string_view command);
    void queueCall(std::function<void()> call);
    void queuePause(std::int64_t ms);
    void pump();
    void cancelQueue();

    void startDial();
    void finishHangUp();
    void centreHungUp();
    void passThrough(std::uint8_t b);
    void rawInput();
    void startRawDial();
    void closeRawLine();
    void requestDecode();
    void continueDecodePass();
    void finishDecodePass();
    void handleInputPrompt();
    void answerInputPrompt();
    void logonFinishedNow();
    void sendPasswordStep();

    AccessConfig config_;
    PageSide& page_;
    ConnectionHost& host_;
    std::unique_ptr<Link> linkPort_;
    std::unique_ptr<SerialLine> line_;
    bool raw_ = false;
    bool lineGone_ = false;
    bool rawDialled_ = false;
    std::string tcpAddress_;
    SerialRing ring_;
    PageBuffer& buffer_;
    LinkLayer link_;

    LineState lineState_ = LineState::Idle;
    bool closing_ = false;
    bool decodeRunning_ = false;
    bool requestPending_ = false;
    bool serialProcessing_ = false;
    bool redrawAllowed_ = false;
    bool inputPromptSeen_ = false;
    bool passSawPrompt_ = false;
    bool logonFinished_ = true;
    bool notifyHost_ = true;
    bool l100Answered_ = false;
    int l110Step_ = 0;
    bool offline_ = true;
    bool echo_ = false;
    bool titleLock_ = false;
    bool dialAfterHangUp_ = false;
    std::optional<std::string> lastStatus_;

    std::deque<Step> queue_;
    Waiting waiting_ = Waiting::None;
    std::int64_t waitUntil_ = 0;
    bool pumping_ = false;
    std::deque<std::function<void(bool)>> waitCallbacks_; // one per send-and-wait queued
    bool restoreNotify_ = false;
};

} // namespace zentel

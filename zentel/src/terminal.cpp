#include "zentel/terminal.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "zentel/screen_layout.h"
#include "zentel/screen_text.h"

namespace zentel {
namespace {

constexpr auto kBlinkStep = std::chrono::milliseconds(450);
// How long the end of the library waits for a hang-up command with its pauses to go out.
constexpr std::int64_t kHangUpLimitMs = 15000;

std::int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Framebuffer framebufferOf(const ZentelSurface& s) {
    return {s.pixels, s.width, s.height, s.stride};
}

bool usable(const ZentelSurface* s) {
    return s && s->pixels && s->width > 0 && s->height > 0 && s->stride >= s->width;
}

// A new dial waits while this many hang-ups of closed terminals are still going out.
std::atomic<int> gHangUpsUnderWay{0};
constexpr std::int32_t kDialRetryMs = 100;

// The threads that finish the hang-ups of closed terminals; the end of the library (or of
// the program) waits for those still under way, so that the modem is always hung up.
class Finishers {
public:
    void add(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        std::erase_if(threads_, [](Entry& e) {
            if (!e.done->load())
                return false;
            e.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([work = std::move(work), done] {
                                work();
                                done->store(true);
                            }),
                            done});
    }
    ~Finishers() {
        for (Entry& e : threads_)
            e.thread.join();
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Entry> threads_;
};

Finishers& finishers() {
    static Finishers f;
    return f;
}

} // namespace

std::vector<std::filesystem::path> videotexFontFolders(const std::filesystem::path& shipped) {
    std::vector<std::filesystem::path> dirs;
    if (const char* dir = std::getenv("DOMORA_FONT_DIR"); dir && *dir)
        dirs.emplace_back(dir);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        dirs.push_back(std::filesystem::path(data) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
    if (!shipped.empty())
        dirs.push_back(shipped);
    return dirs;
}

std::optional<VideotexFonts> findVideotexFonts(const std::vector<std::filesystem::path>& folders,
                                               std::string& error, std::optional<int> onlyPair) {
    error = "videotex fonts not found";
    for (const auto& dir : folders) {
        std::string why;
        if (auto fonts = loadVideotexFonts(dir, why, onlyPair))
            return fonts;
        error += "; " + why;
    }
    return std::nullopt;
}

// The connection's host: the window's title, messages and drawing.
class Terminal::Host final : public ConnectionHost {
public:
    explicit Host(Terminal& t) : t_(t) {}
    void setTitle(const std::string& title) override {
        if (t_.hostSet_ && t_.host_.setTitle)
            t_.host_.setTitle(t_.host_.user, title.c_str());
    }
    void postDecodeRequest() override { post(ZENTEL_MSG_DECODE); }
    void inputPrompt() override { post(ZENTEL_MSG_LOGON_FINISHED); }
    void drawDirtyRows() override { t_.draw(); }
    void drawAll() override { t_.drawAll(); }
    void beep() override {
        if (t_.hostSet_ && t_.host_.beep)
            t_.host_.beep(t_.host_.user);
    }
    std::int64_t nowMs() override { return monotonicMs(); }
    void received(std::span<const std::uint8_t> bytes) override {
        if (t_.dialWatch_)
            t_.dialWatch_->received(bytes, monotonicMs());
    }
    void promptReached() override {
        if (t_.dialWatch_)
            t_.dialWatch_->promptReached(monotonicMs());
    }
    void tcpRefused(const std::string& address) override { t_.reportRefusedLine(address); }
    void lineChanged() override {
        if (t_.hostSet_ && t_.host_.watchDescriptor)
            t_.host_.watchDescriptor(t_.host_.user, t_.connection().lineDescriptor());
    }

private:
    void post(std::uint16_t message) {
        if (t_.hostSet_ && t_.host_.postMessage)
            t_.host_.postMessage(t_.host_.user, message, 0, 0);
    }
    Terminal& t_;
};

// The decoder's wish to show rows while a page comes in. The window shows nothing before
// the event loop runs, which is after the pass (or the part of it until it waits for bytes):
// the connection draws the union of the changed rows then, so each row is painted once.
class Terminal::Drawing final : public RenderHooks {
public:
    explicit Drawing(Terminal& t) : t_(t) {}
    void drawDirtyRows() override {}
    void invalidateGlyphCache() override {
        if (t_.renderer_)
            t_.renderer_->invalidateDrcsCache();
    }

private:
    Terminal& t_;
};

Terminal::Terminal(const AccessConfig& config)
    : config_(config), connectionHost_(std::make_unique<Host>(*this)),
      drawing_(std::make_unique<Drawing>(*this)) {
    session_ = std::make_unique<Session>(config_, *connectionHost_);
    presentation().state.cursor = Position{1, 1};
    presentation().state.blinkPhase = 0;
}

Terminal::~Terminal() {
    retire();
    serveHangUp();
}

bool Terminal::retire() {
    if (!retired_) {
        retired_ = true;
        // The window is going: the hang-up no longer draws or reports into it.
        if (hostSet_ && host_.watchDescriptor)
            host_.watchDescriptor(host_.user, -1);
        hostSet_ = false;
        presentation().hooks = nullptr;
        dialWatch_.reset();
        dialPending_ = false;
        connection().hangUp();
    }
    return connection().lineState() != LineState::Idle;
}

void Terminal::finishInBackground(std::unique_ptr<Terminal> terminal) {
    if (!terminal || !terminal->retire())
        return; // nothing left to send: ended here
    ++gHangUpsUnderWay;
    finishers().add([t = std::shared_ptr<Terminal>(std::move(terminal))]() mutable {
        t->serveHangUp();
        t.reset();
        --gHangUpsUnderWay;
    });
}

bool Terminal::hangUpsUnderWay() {
    return gHangUpsUnderWay.load() > 0;
}

void Terminal::serveHangUp() {
    const std::int64_t end = monotonicMs() + kHangUpLimitMs;
    while (connection().lineState() != LineState::Idle && monotonicMs() < end) {
        const auto next = connection().msUntilNextStep();
        std::this_thread::sleep_for(std::chrono::milliseconds(next ? std::min<std::int64_t>(*next, 50) : 1));
        connection().timerTick();
    }
}

bool Terminal::setUpWindow(const ZentelHost& host) {
    host_ = host;
    hostSet_ = true;
    if (host.installDirectory && *host.installDirectory) // nothing has happened on the line yet
        session_ = std::make_unique<Session>(config_, *connectionHost_,
                                             std::filesystem::path(host.installDirectory));
    dialOnPaint_ = true;
    connection().setTitleLock(false);
    connection().forgetLastStatus();

    bool ok = true;
    std::string error;
    fonts_ = findVideotexFonts(
        videotexFontFolders(host.fontDirectory ? host.fontDirectory : ""), error);
    renderer_ = std::make_unique<PageRenderer>(fonts_ ? &*fonts_ : nullptr);
    renderer_->setLayout(layout_);
    presentation().hooks = drawing_.get();
    if (!fonts_) {
        if (host_.messageBox)
            host_.messageBox(host_.user,
                             "Der Zugriff auf die f\xFCr den Datex-J Zugang n\xF6tigen "
                             "Zeichens\xE4tze ist fehlgeschlagen.\r\nM\xF6glicherweise sind die "
                             "Zeichens\xE4tze nicht installiert.",
                             "Fehler");
        connection().setStatus("Datex-J Zeichensatz nicht gefunden");
        connection().setTitleLock(true);
        ok = false;
    }

    lineAddress_ = host.tcpServer ? host.tcpServer : "";
    if (!openLine(lineAddress_)) {
        ok = false;
        quietRefusal_ = !lineAddress_.empty(); // the first dial follows at once
    }
    connectionHost_->lineChanged();
    drawAll();
    scheduleTimer();
    return ok;
}

// ---- drawing ---------------------------------------------------------------------------

void Terminal::drawInto(const ZentelSurface& dc) {
    if (!renderer_ || !usable(&dc))
        return;
    drawing = true;
    const auto [first, last] = renderer_->drawDirtyRows(presentation(), framebufferOf(dc));
    drawing = false;
    if (first && hostSet_ && host_.repaint && host_.surface && host_.surface(host_.user) == &dc) {
        // A double-height row also draws into the row below it.
        const int top = layout_.topMargin + (first - 1) * layout_.cellHeight;
        const int bottom = layout_.topMargin + std::min(kRows, last + 1) * layout_.cellHeight;
        host_.repaint(host_.user, 0, top, dc.width, std::min(bottom, dc.height) - top);
    }
}

void Terminal::draw() {
    if (drawing || !hostSet_ || !host_.surface)
        return;
    if (ZentelSurface* s = host_.surface(host_.user))
        drawInto(*s);
}

void Terminal::drawAll() {
    presentation().screen.markAllDirty();
    updateCursorMark(presentation());
    draw();
}

void Terminal::paint(ZentelSurface* dc) {
    presentation().screen.markAllDirty();
    updateCursorMark(presentation());
    if (usable(dc))
        drawInto(*dc);
    if (dialOnPaint_) {
        dialOnPaint_ = false;
        logOn();
    }
    scheduleTimer();
}

void Terminal::catchScreen(const ZentelSurface& dc) {
    presentation().screen.markAllDirty();
    drawInto(dc);
}

void Terminal::redrawAllRows() {
    if (renderer_)
        renderer_->invalidateDrcsCache();
    drawAll();
}

void Terminal::newSize(int& width, int& height) {
    const LayoutChoice choice = chooseLayout(width, height);
    layout_ = choice.layout;
    if (renderer_)
        renderer_->setLayout(layout_);
    width = choice.clientWidth;
    height = choice.clientHeight;
    presentation().screen.markAllDirty();
}

void Terminal::margins(int& left, int& top) const {
    left = layout_.leftMargin;
    top = layout_.topMargin;
}

// ---- the line -----------------------------------------------------------------------------

void Terminal::scheduleTimer() {
    if (!hostSet_ || !host_.startTimer)
        return;
    if (dialPending_) { // nothing else is under way: the dial has not begun
        host_.startTimer(host_.user, kDialRetryMs);
        return;
    }
    if (const auto next = connection().msUntilNextStep())
        host_.startTimer(host_.user, static_cast<std::int32_t>(std::max<std::int64_t>(*next, 1)));
}

void Terminal::serialInput() {
    connection().serialInput();
    checkDial();
    scheduleTimer();
}

void Terminal::decodeMessage() {
    connection().decodeRequest();
    scheduleTimer();
}

void Terminal::timer() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastBlink_ >= kBlinkStep) { // the extra ticks of a pause do not blink faster
        lastBlink_ = now;
        int& phase = presentation().state.blinkPhase;
        phase = phase >= 5 ? 0 : phase + 1;
        if (connection().redrawAllowed() && !drawing) {
            markCursorMarkRowDirty(presentation());
            draw();
        }
    }
    connection().timerTick();
    checkDial();
    if (dialPending_ && !hangUpsUnderWay())
        logOn();
    scheduleTimer();
}

bool Terminal::openLine(const std::string& address) {
    if (hostSet_ && host_.setCursor)
        host_.setCursor(host_.user, ZENTEL_CURSOR_WAIT);
    const bool open = address.empty() ? connection().openPort(PortPaths::fromEnvironment())
                                      : connection().openTcp(address);
    if (hostSet_ && host_.setCursor)
        host_.setCursor(host_.user, ZENTEL_CURSOR_ARROW);
    if (!open)
        reportRefusedLine(address);
    return open;
}

void Terminal::reportRefusedLine(const std::string& address) {
    const std::string port = address.empty() ? "COM" + std::to_string(config_.port) : address;
    if (!quietRefusal_)
        message("Der Zugriff auf die Schnittstelle " + port +
                " ist fehlgeschlagen.\r\nBitte \xFC"
                "berpr\xFC"
                "fen Sie Ihre Schnittstellenkonfiguration.");
    quietRefusal_ = false;
    connection().setTitleLock(false);
    connection().setStatus(port + " nicht bereit.");
    connection().setTitleLock(true);
}

void Terminal::message(const std::string& text) {
    if (hostSet_ && host_.messageBox)
        host_.messageBox(host_.user, text.c_str(), "Fehler");
}

// A server chosen since the last dial (or the modem instead of one) is used from this dial on.
void Terminal::followServerChoice() {
    if (!hostSet_ || !host_.currentTcpServer || connection().lineState() != LineState::Idle)
        return;
    const char* chosen = host_.currentTcpServer(host_.user);
    const std::string address = chosen ? chosen : "";
    if (address == lineAddress_)
        return;
    lineAddress_ = address;
    connection().setTitleLock(false);
    if (address.empty())
        openLine(address);
    else
        connection().useTcp(address); // the dial connects and reports a refusal
    connectionHost_->lineChanged();
}

// A modem or centre that does not answer in time ends the dial with a message.
void Terminal::checkDial() {
    if (!dialWatch_)
        return;
    const DialFault fault = dialWatch_->fault(monotonicMs());
    if (fault.kind == DialFault::Kind::None)
        return;
    dialWatch_.reset();
    connection().hangUp();
    message(fault.message);
}

void Terminal::logOn() {
    if (hangUpsUnderWay()) { // a closed terminal still hangs up the same modem
        dialPending_ = true;
        scheduleTimer();
        return;
    }
    dialPending_ = false;
    followServerChoice();
    if (hostSet_ && host_.setCursor)
        host_.setCursor(host_.user, ZENTEL_CURSOR_ARROW);
    dialWatch_.reset();
    connection().dial();
    quietRefusal_ = false;
    if (connection().portOpen() && connection().lineState() != LineState::HangingUp)
        dialWatch_.emplace(connection().rawCept()
                               ? DialWatch::rawLine(dialLimits_, monotonicMs())
                               : DialWatch(dialLimits_, config_.autoDial != 0, monotonicMs()));
    scheduleTimer();
}

void Terminal::logOff() {
    dialWatch_.reset();
    dialPending_ = false;
    connection().hangUp();
    if (hostSet_ && host_.setCursor)
        host_.setCursor(host_.user, ZENTEL_CURSOR_ARROW);
    scheduleTimer();
}

void Terminal::stringOut(std::string_view text) {
    connection().sendText(text);
    scheduleTimer();
}

void Terminal::stringOutAndWait(std::string_view text) {
    connection().sendTextAndWait(text);
    scheduleTimer();
}

void Terminal::character(std::uint16_t key) {
    connection().keyboardCharacter(key);
    scheduleTimer();
}

void Terminal::key(std::uint16_t virtualKey) {
    DisplaySwitches& s = presentation().switches;
    switch (virtualKey) {
    case ZENTEL_VK_END:
        stringOut("\x1a");
        break;
    case ZENTEL_VK_HOME:
        stringOut("\x1e");
        break;
    case ZENTEL_VK_LEFT:
        stringOut("\x08");
        break;
    case ZENTEL_VK_UP:
        stringOut("\x0b");
        break;
    case ZENTEL_VK_RIGHT:
        stringOut("\x09");
        break;
    case ZENTEL_VK_DOWN:
        stringOut("\x0a");
        break;
    case ZENTEL_VK_F5:
        logOff();
        break;
    case ZENTEL_VK_F6:
        logOn();
        break;
    case ZENTEL_VK_F7:
        s.colour = s.size = !(s.colour || s.size);
        redrawAllRows();
        break;
    case ZENTEL_VK_F8:
        s.graphics = !s.graphics;
        redrawAllRows();
        break;
    default:
        break;
    }
}

Position Terminal::cursorAt() const {
    return session_->presentation().state.visibleCursor;
}

// ---- the mouse ------------------------------------------------------------------------------

std::string Terminal::stringAt(int column, int row) const {
    return zentel::stringAt(session_->presentation().screen, column, row);
}

std::string Terminal::stringFromScreen(int column, int row, int count,
                                       std::uint16_t replacements) const {
    const Presentation& p = session_->presentation();
    return stringFromScreenFilter(p.screen, p.drcs, column, row, count, replacements);
}

void Terminal::setMouseAction(const ZentelHost* receiver, int action) {
    mouseAction_ = action;
    receiverSet_ = receiver != nullptr;
    if (receiver)
        receiver_ = *receiver;
}

void Terminal::mouseMove(int x, int y) {
    const int w = std::max(1, layout_.cellWidth);
    const int h = std::max(1, layout_.cellHeight);
    mouse_ = Position{(x - layout_.leftMargin) / w + 1, (y - layout_.topMargin) / h + 1};
    if (selectionStart_ == Position{} || !hostSet_ || !host_.focusRect)
        return;
    selectionWidth_ = mouse_.column - selectionStart_.column + 1;
    const int top = (selectionStart_.row - 1) * h + layout_.topMargin;
    host_.focusRect(host_.user, (selectionStart_.column - 1) * w + layout_.leftMargin, top,
                    layout_.leftMargin + mouse_.column * w, top + h + 1);
}

bool Terminal::setCursor() {
    if (mouseAction_ > 1 || stringAt(mouse_.column, mouse_.row).empty())
        return false;
    if (hostSet_ && host_.setCursor)
        host_.setCursor(host_.user, ZENTEL_CURSOR_HAND);
    return true;
}

void Terminal::leftButton(bool released) {
    const auto pack = [](Position p) {
        return static_cast<std::uint32_t>(p.column & 0xFFFF) |
               static_cast<std::uint32_t>(p.row & 0xFFFF) << 16;
    };
    const auto post = [&](std::uint16_t message, std::uint16_t wParam, std::uint32_t lParam) {
        if (receiverSet_ && receiver_.postMessage)
            receiver_.postMessage(receiver_.user, message, wParam, lParam);
    };
    if (released) {
        if (mouseAction_ != 2 || selectionStart_ == Position{})
            return;
        if (hostSet_ && host_.focusRect)
            host_.focusRect(host_.user, 0, 0, 0, 0);
        if (hostSet_ && host_.confineMouse)
            host_.confineMouse(host_.user, 0, 0, 0, 0);
        post(ZENTEL_MSG_SELECTION, static_cast<std::uint16_t>(selectionWidth_),
             pack(selectionStart_));
        selectionStart_ = Position{};
        return;
    }
    if (selectionStart_ != Position{} && hostSet_ && host_.focusRect)
        host_.focusRect(host_.user, 0, 0, 0, 0);
    selectionStart_ = Position{};
    selectionWidth_ = 0;
    switch (mouseAction_) {
    case 0:
        stringOut(stringAt(mouse_.column, mouse_.row));
        break;
    case 1:
        post(ZENTEL_MSG_CELL_CLICKED, 0, pack(mouse_));
        break;
    case 2:
        if (!ScreenModel::onScreen(mouse_.column, mouse_.row))
            break;
        selectionStart_ = mouse_;
        selectionWidth_ = 1;
        if (hostSet_ && host_.confineMouse) {
            const int w = layout_.cellWidth;
            const int h = layout_.cellHeight;
            host_.confineMouse(host_.user, (mouse_.column - 1) * w + layout_.leftMargin,
                               (mouse_.row - 1) * h + layout_.topMargin,
                               (41 - mouse_.column) * w, h);
        }
        break;
    default:
        break;
    }
}

} // namespace zentel

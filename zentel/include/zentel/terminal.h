#pragma once
// The whole terminal behind the C interface of zentel.h: a session (screen, decoder,
// connection), the fonts and renderer, the host's services, the mouse and the keys. An
// ordinary class: the exports are a thin shim over one process-wide instance, tests make as
// many as they like.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zentel/access_config.h"
#include "zentel/dial_watch.h"
#include "zentel/page_renderer.h"
#include "zentel/session.h"
#include "zentel/videotex_fonts.h"
#include "zentel/zentel.h"

namespace zentel {

class Terminal {
public:
    // BTXINIT: the record is copied; cursor 1,1, status ": Offline", full terminal reset.
    explicit Terminal(const AccessConfig& config);
    // Hangs up (waiting for the hang-up command to go out) and closes the line.
    ~Terminal();
    // BTXDONE: the window is going. The hang-up starts at once and nothing more goes to the
    // host; the terminal is handed to a thread of the library that sends the rest of the
    // hang-up command with its pauses and then ends it. Returns at once.
    static void finishInBackground(std::unique_ptr<Terminal> terminal);
    // Whether hang-ups handed over that way are still under way (a new dial waits for them:
    // the modem is the same).
    static bool hangUpsUnderWay();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // BTXSETUPWINDOW: fonts and line; false (with a message box) when either is missing.
    // The host is copied; its texts must stay valid.
    bool setUpWindow(const ZentelHost& host);
    void paint(ZentelSurface* dc);
    void character(std::uint16_t key);
    void key(std::uint16_t virtualKey);
    void serialInput();
    void mouseMove(int x, int y);
    void decodeMessage();
    bool setCursor();
    void leftButton(bool released);
    std::string stringAt(int column, int row) const;
    void stringOut(std::string_view text);
    void stringOutAndWait(std::string_view text);
    Position cursorAt() const;
    void logOff();
    void logOn();
    void newSize(int& width, int& height);
    void setMouseAction(const ZentelHost* receiver, int action);
    std::string stringFromScreen(int column, int row, int count, std::uint16_t replacements) const;
    void catchScreen(const ZentelSurface& dc);
    void margins(int& left, int& top) const;
    void timer();
    // The time-outs of a dial (tests shorten them).
    void setDialLimits(const ConnectLimits& limits) { dialLimits_ = limits; }

    Session& session() { return *session_; }
    Presentation& presentation() { return session_->presentation(); }
    Connection& connection() { return session_->connection(); }

private:
    class Host;
    class Drawing;
    void draw();
    void drawAll();
    void drawInto(const ZentelSurface& dc);
    void scheduleTimer();
    void redrawAllRows();
    // Stops reporting to the host and starts the hang-up; true while it is still under way.
    bool retire();
    void serveHangUp();
    // Opens the line for a server address (empty: the modem); false with the message shown.
    bool openLine(const std::string& address);
    void reportRefusedLine(const std::string& address);
    void followServerChoice();
    void checkDial();
    void message(const std::string& text);

    AccessConfig config_;
    ZentelHost host_{};
    bool hostSet_ = false;
    std::unique_ptr<Host> connectionHost_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Drawing> drawing_;
    std::optional<VideotexFonts> fonts_;
    std::unique_ptr<PageRenderer> renderer_;
    ScreenLayout layout_;
    bool dialOnPaint_ = false;
    bool drawing = false;

    int mouseAction_ = 0;
    ZentelHost receiver_{};
    bool receiverSet_ = false;
    Position mouse_;
    Position selectionStart_; // 0, 0: none
    int selectionWidth_ = 0;
    std::chrono::steady_clock::time_point lastBlink_{};
    std::string lineAddress_; // the TCP server in use, empty for the modem
    bool quietRefusal_ = false; // set-up has just reported the refused server
    bool dialPending_ = false;  // waits for an earlier terminal's hang-up
    bool retired_ = false;
    ConnectLimits dialLimits_;
    std::optional<DialWatch> dialWatch_;
};

// The folders where the ten fonts are looked for: $DOMORA_FONT_DIR, then the user's font
// folder ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts), then `shipped` (the fonts the
// installation ships, when not empty).
std::vector<std::filesystem::path> videotexFontFolders(const std::filesystem::path& shipped = {});
// The fonts of the first of the folders that holds all ten (read as loadVideotexFonts does).
std::optional<VideotexFonts> findVideotexFonts(const std::vector<std::filesystem::path>& folders,
                                               std::string& error,
                                               std::optional<int> onlyPair = std::nullopt);

} // namespace zentel

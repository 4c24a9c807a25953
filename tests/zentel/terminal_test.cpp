// The terminal behind the C interface as a plain class: keys, mouse actions and screen text.

#include "zentel/terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "connection_fakes.h"
#include "link_bytes.h"

namespace zentel {
namespace {

struct Posted {
    std::uint16_t message, wParam;
    std::uint32_t lParam;
    bool operator==(const Posted&) const = default;
};

struct Recorder {
    std::vector<Posted> posted;
    std::vector<std::array<int, 4>> confined;
    std::vector<std::array<int, 4>> rects;
    std::vector<std::string> boxes;
};

ZentelHost hostFor(Recorder& r) {
    ZentelHost h{};
    h.user = &r;
    h.postMessage = [](void* u, std::uint16_t m, std::uint16_t w, std::uint32_t l) {
        static_cast<Recorder*>(u)->posted.push_back({m, w, l});
    };
    h.confineMouse = [](void* u, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t ht) {
        static_cast<Recorder*>(u)->confined.push_back({x, y, w, ht});
    };
    h.focusRect = [](void* u, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        static_cast<Recorder*>(u)->rects.push_back({l, t, r, b});
    };
    h.messageBox = [](void* u, const char* text, const char*) {
        static_cast<Recorder*>(u)->boxes.emplace_back(text);
    };
    h.fontDirectory = DOMORA_SOURCE_DIR "/fonts";
    h.tcpServer = "127.0.0.1:1"; // nobody there: no line; the tests attach their own
    return h;
}

// No echo wait, and a hang-up without the modem's guard times.
AccessConfig quickConfig() {
    AccessConfig c;
    c.switches = kShowDrcs | kShowColours | kShowSizes;
    c.hangupCommand.setBytes("at h0");
    return c;
}

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = hostFor(recorder);
        terminal.setUpWindow(host);
        int w = 640, h = 480;
        terminal.newSize(w, h); // 15 x 17 cells
        auto owned = std::make_unique<testing::FakeLine>();
        line = owned.get();
        terminal.connection().attachLine(std::move(owned));
    }
    // The pixel in the middle of a cell.
    void moveTo(int column, int row) {
        int left = 0, top = 0;
        terminal.margins(left, top);
        terminal.mouseMove(left + (column - 1) * 15 + 7, top + (row - 1) * 17 + 8);
    }

    Recorder recorder;
    ZentelHost host{};
    Terminal terminal{quickConfig()};
    testing::FakeLine* line = nullptr;
};

TEST_F(TerminalTest, TheKeysSendTheirCodes) {
    const struct {
        std::uint16_t key;
        const char* sent;
    } cases[] = {{ZENTEL_VK_END, "\x1a"},  {ZENTEL_VK_HOME, "\x1e"}, {ZENTEL_VK_LEFT, "\x08"},
                 {ZENTEL_VK_UP, "\x0b"},   {ZENTEL_VK_RIGHT, "\x09"}, {ZENTEL_VK_DOWN, "\x0a"},
                 {0x41, ""}};
    for (const auto& c : cases) {
        line->written.clear();
        terminal.key(c.key);
        EXPECT_EQ(testing::hex(line->written), testing::hex(c.sent)) << c.key;
    }
}

TEST_F(TerminalTest, F7SwitchesColourAndSizeTogetherAndF8TheDrcs) {
    DisplaySwitches& s = terminal.presentation().switches;
    s.colour = false;
    s.size = true;
    terminal.key(ZENTEL_VK_F7); // one of them on: both off
    EXPECT_FALSE(s.colour || s.size);
    terminal.key(ZENTEL_VK_F7);
    EXPECT_TRUE(s.colour && s.size);
    const bool graphics = s.graphics;
    terminal.key(ZENTEL_VK_F8);
    EXPECT_EQ(s.graphics, !graphics);
}

TEST_F(TerminalTest, MouseActionOneReportsTheClickedCell) {
    Recorder receiver;
    const ZentelHost r = hostFor(receiver);
    terminal.setMouseAction(&r, 1);
    moveTo(7, 4);
    terminal.leftButton(false);
    EXPECT_EQ(receiver.posted, (std::vector<Posted>{{ZENTEL_MSG_CELL_CLICKED, 0, 7 | 4 << 16}}));
    EXPECT_EQ(line->written, "");
}

TEST_F(TerminalTest, MouseActionTwoSelectsAStretchOfARow) {
    Recorder receiver;
    const ZentelHost r = hostFor(receiver);
    terminal.setMouseAction(&r, 2);
    int left = 0, top = 0;
    terminal.margins(left, top);
    moveTo(5, 3);
    terminal.leftButton(false);
    // Confined from the cell to the end of the row.
    ASSERT_EQ(recorder.confined.size(), 1u);
    EXPECT_EQ(recorder.confined[0], (std::array<int, 4>{left + 4 * 15, top + 2 * 17, 36 * 15, 17}));
    moveTo(9, 3);
    ASSERT_FALSE(recorder.rects.empty());
    EXPECT_EQ(recorder.rects.back(),
              (std::array<int, 4>{left + 4 * 15, top + 2 * 17, left + 9 * 15, top + 3 * 17 + 1}));
    terminal.leftButton(true);
    EXPECT_EQ(receiver.posted, (std::vector<Posted>{{ZENTEL_MSG_SELECTION, 5, 5 | 3 << 16}}));
    EXPECT_EQ(recorder.confined.back(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TerminalTest, ScreenTextOutsideTheScreenIsEmpty) {
    EXPECT_EQ(terminal.stringFromScreen(30, 5, 12, 0x2020), "");
    EXPECT_EQ(terminal.stringFromScreen(29, 5, 12, 0x2020).size(), 12u);
    EXPECT_EQ(terminal.stringAt(41, 1), "");
}

TEST_F(TerminalTest, AServerThatDoesNotAnswerIsReportedAsThePort) {
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0], "Der Zugriff auf die Schnittstelle 127.0.0.1:1 ist "
                                 "fehlgeschlagen.\r\nBitte \xFC"
                                 "berpr\xFC"
                                 "fen Sie Ihre Schnittstellenkonfiguration.");
}

// A modem that never answers: the dial ends after the dial watch's time-out, with a message,
// and the hang-up goes out.
TEST_F(TerminalTest, AModemThatNeverAnswersEndsTheDialWithAMessage) {
    terminal.setDialLimits(ConnectLimits{20, 60000, 30000});
    recorder.boxes.clear();
    terminal.logOn();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (recorder.boxes.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        terminal.timer();
    }
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0], "Das Modem antwortet nicht.\r\nBitte \xFC"
                                 "berpr\xFC"
                                 "fen Sie Modem und Schnittstelle.");
    EXPECT_NE(line->written.find("at h0"), std::string::npos) << testing::hex(line->written);
    EXPECT_EQ(terminal.connection().lineState(), LineState::Idle);
    EXPECT_EQ(terminal.connection().lastStatus(), ": Offline");
}

// A page that arrives in one piece is painted once: the rows the decoder finished on the way
// (each line feed, the DRCS header, clear screen) are drawn at the end of the pass, with one
// repaint of the rows that changed.
TEST(TerminalPaints, OnePassIsOneRepaintOfTheChangedRows) {
    struct Window {
        std::vector<std::uint32_t> pixels;
        ZentelSurface surface{};
        std::vector<std::uint16_t> posted;
        std::vector<std::array<int, 4>> repaints;
    } window;
    ZentelHost host{};
    host.user = &window;
    host.postMessage = [](void* u, std::uint16_t m, std::uint16_t, std::uint32_t) {
        static_cast<Window*>(u)->posted.push_back(m);
    };
    host.surface = [](void* u) { return &static_cast<Window*>(u)->surface; };
    host.repaint = [](void* u, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        static_cast<Window*>(u)->repaints.push_back({x, y, w, h});
    };
    host.fontDirectory = DOMORA_SOURCE_DIR "/fonts";
    host.tcpServer = "127.0.0.1:1";
    Terminal terminal{quickConfig()};
    int w = 640, h = 480;
    terminal.newSize(w, h); // 15 x 17 cells, margins 15 and 17
    window.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    window.surface = {window.pixels.data(), w, h, w};
    terminal.setUpWindow(host);
    auto owned = std::make_unique<testing::FakeLine>();
    testing::FakeLine& line = *owned;
    terminal.connection().attachRawLine(std::move(owned));
    terminal.logOn();
    window.posted.clear();
    window.repaints.clear();

    const std::string page = "\x0c\x1f\x23\x20\x47\x41" // CS, a DRCS header
                             "\x1f\x43\x41one\r\ntwo\r\nthree\r\nfour\x1f\x2f\x4f";
    line.incoming.assign(page.begin(), page.end());
    terminal.serialInput();
    for (std::size_t i = 0; i < window.posted.size(); ++i)
        if (window.posted[i] == ZENTEL_MSG_DECODE)
            terminal.decodeMessage();
    ASSERT_EQ(window.repaints.size(), 1u);
    EXPECT_EQ(window.repaints[0], (std::array<int, 4>{0, 17, w, 24 * 17})); // rows 1-24
    EXPECT_EQ(terminal.stringFromScreen(1, 6, 4, 0), "four");
    terminal.logOff();
}

} // namespace
} // namespace zentel

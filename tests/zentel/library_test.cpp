// libzentel.so as a host sees it: its exports and their ordinal table, and one terminal
// driven through the C interface against the simulated centre's raw CEPT mode.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <poll.h>
#include <set>

#include "btx_centre_process.h"
#include "zentel/zentel.h"

namespace zentel {
namespace {

const char* const kLibrary = DOMORA_BINARY_DIR "/src/app/libzentel.so";

// In ordinal order.
const std::array<const char*, 26> kExports = {
    "BTXINIT",          "BTXPAINT",          "BTXDONE",
    "BTXSETUPWINDOW",   "BTXWMCHAR",         "BTXWMKEY",
    "BTXSERINPUT",      "BTXMOUSEMOVE",      "BTXONEBTXMSG",
    "BTXWMSETCURSOR",   "BTXWMLBUTTON",      "BTXSTRINGAT",
    "BTXSTRINGOUT",     "BTXCURSORAT",       "BTXSTRINGOUTANDWAIT",
    "BTXLOGOFF",        "BTXLOGON",          "BTXNEWSIZE",
    "BTXSETMOUSEACTION", "BTXSTRINGFROMSCREEN", "BTXSTRINGFROMSCREENFILTER",
    "BTXREADPICTUREBYTES", "BTXWRITEPICTUREBYTES", "BTXCATCHSCREEN",
    "BTXRAENDER",       "BTXTIMER"};

struct Library {
    Library() : handle(::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle)
            ::dlclose(handle);
    }
    template <typename F> F get(const char* name) const {
        return reinterpret_cast<F>(::dlsym(handle, name));
    }
    void* handle;
};

TEST(Library, ExportsExactlyTheTwentySixEntriesAndTheirTable) {
    std::FILE* nm = ::popen((std::string("nm -D --defined-only ") + kLibrary).c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        char address[64], kind[8], name[256];
        if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3)
            defined.insert(name);
    }
    ASSERT_EQ(::pclose(nm), 0);
    std::set<std::string> expected(kExports.begin(), kExports.end());
    expected.insert("ZENTEL_ORDINALS");
    EXPECT_EQ(defined, expected);
}

TEST(Library, TheOrdinalTableListsTheExportsInOrdinalOrder) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << ::dlerror();
    const auto* table = lib.get<const ZentelOrdinals*>("ZENTEL_ORDINALS");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, kExports.size());
    for (std::size_t i = 0; i < kExports.size(); ++i)
        EXPECT_EQ(reinterpret_cast<void*>(table->entry[i]), ::dlsym(lib.handle, kExports[i]))
            << "ordinal " << i + 1 << " " << kExports[i];
}

// ---- a test host --------------------------------------------------------------------------

struct Api {
    explicit Api(const Library& lib)
        : init(lib.get<decltype(&BTXINIT)>("BTXINIT")),
          paint(lib.get<decltype(&BTXPAINT)>("BTXPAINT")),
          done(lib.get<decltype(&BTXDONE)>("BTXDONE")),
          setUpWindow(lib.get<decltype(&BTXSETUPWINDOW)>("BTXSETUPWINDOW")),
          serInput(lib.get<decltype(&BTXSERINPUT)>("BTXSERINPUT")),
          mouseMove(lib.get<decltype(&BTXMOUSEMOVE)>("BTXMOUSEMOVE")),
          oneMessage(lib.get<decltype(&BTXONEBTXMSG)>("BTXONEBTXMSG")),
          setCursor(lib.get<decltype(&BTXWMSETCURSOR)>("BTXWMSETCURSOR")),
          lButton(lib.get<decltype(&BTXWMLBUTTON)>("BTXWMLBUTTON")),
          stringAt(lib.get<decltype(&BTXSTRINGAT)>("BTXSTRINGAT")),
          stringOut(lib.get<decltype(&BTXSTRINGOUT)>("BTXSTRINGOUT")),
          logOff(lib.get<decltype(&BTXLOGOFF)>("BTXLOGOFF")),
          newSize(lib.get<decltype(&BTXNEWSIZE)>("BTXNEWSIZE")),
          fromScreen(lib.get<decltype(&BTXSTRINGFROMSCREEN)>("BTXSTRINGFROMSCREEN")),
          margins(lib.get<decltype(&BTXRAENDER)>("BTXRAENDER")),
          timer(lib.get<decltype(&BTXTIMER)>("BTXTIMER")) {}
    decltype(&BTXINIT) init;
    decltype(&BTXPAINT) paint;
    decltype(&BTXDONE) done;
    decltype(&BTXSETUPWINDOW) setUpWindow;
    decltype(&BTXSERINPUT) serInput;
    decltype(&BTXMOUSEMOVE) mouseMove;
    decltype(&BTXONEBTXMSG) oneMessage;
    decltype(&BTXWMSETCURSOR) setCursor;
    decltype(&BTXWMLBUTTON) lButton;
    decltype(&BTXSTRINGAT) stringAt;
    decltype(&BTXSTRINGOUT) stringOut;
    decltype(&BTXLOGOFF) logOff;
    decltype(&BTXNEWSIZE) newSize;
    decltype(&BTXSTRINGFROMSCREEN) fromScreen;
    decltype(&BTXRAENDER) margins;
    decltype(&BTXTIMER) timer;
};

struct TestHost {
    std::vector<std::string> titles;
    std::deque<std::uint16_t> posted;
    std::vector<std::uint32_t> pixels;
    ZentelSurface surface{};
    int fd = -1;
    int repaints = 0;
    int cursor = -1;
    std::vector<std::string> boxes;

    ZentelHost host() {
        ZentelHost h{};
        h.user = this;
        h.setTitle = [](void* u, const char* t) { self(u).titles.emplace_back(t); };
        h.postMessage = [](void* u, std::uint16_t m, std::uint16_t, std::uint32_t) {
            self(u).posted.push_back(m);
        };
        h.surface = [](void* u) { return &self(u).surface; };
        h.repaint = [](void* u, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
            ++self(u).repaints;
        };
        h.watchDescriptor = [](void* u, std::int32_t fd) { self(u).fd = fd; };
        h.messageBox = [](void* u, const char* text, const char*) {
            self(u).boxes.emplace_back(text);
        };
        h.setCursor = [](void* u, std::int32_t shape) { self(u).cursor = shape; };
        h.fontDirectory = DOMORA_SOURCE_DIR "/fonts";
        return h;
    }
    void resize(int w, int h) {
        pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
        surface = {pixels.data(), w, h, w};
    }
    static TestHost& self(void* u) { return *static_cast<TestHost*>(u); }
};

std::string text(const unsigned char* prefixed) {
    return {reinterpret_cast<const char*>(prefixed + 1), prefixed[0]};
}

std::string trimmed(std::string s) {
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

class LibrarySession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(lib.handle, nullptr) << ::dlerror();
        centre = std::make_unique<testing::BtxCentre>(std::vector<std::string>{
            "--tcp", "0", "--pages", DOMORA_SOURCE_DIR "/tests/zentel/fixtures/btx-pages"});
        address = centre->tcpAddress();
        ASSERT_FALSE(address.empty());
    }
    // The host's event loop: the line, the posted messages and the 500 ms timer.
    bool run(const std::function<bool()>& done, int limitMs = 8000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        auto tick = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() < end) {
            pollfd p{host.fd, POLLIN, 0};
            ::poll(&p, 1, 20);
            if (p.revents)
                api.serInput(nullptr);
            while (!host.posted.empty()) {
                const std::uint16_t m = host.posted.front();
                host.posted.pop_front();
                if (m == ZENTEL_MSG_DECODE)
                    api.oneMessage(nullptr);
            }
            if (std::chrono::steady_clock::now() - tick > std::chrono::milliseconds(500)) {
                tick = std::chrono::steady_clock::now();
                api.timer();
            }
            centre->readLog();
        }
        return done();
    }
    std::string row(int r) { return trimmed(text(api.fromScreen(1, r, 40))); }

    Library lib;
    Api api{lib};
    TestHost host;
    std::unique_ptr<testing::BtxCentre> centre;
    std::string address;
};

TEST_F(LibrarySession, LogsOnShowsPagesFollowsAClickedLinkAndHangsUp) {
    AccessConfig config;
    api.init(&config);
    std::int16_t w = 640, h = 480;
    api.newSize(&w, &h);
    EXPECT_EQ(w, 630);
    EXPECT_EQ(h, 442);
    host.resize(w, h);
    ZentelHost h0 = host.host();
    h0.tcpServer = address.c_str();
    ASSERT_EQ(api.setUpWindow(&h0), 1) << (host.boxes.empty() ? "" : host.boxes.front());
    api.paint(&host.surface, nullptr); // the first paint dials
    ASSERT_TRUE(run([&] { return row(1) == "Datex-J Anmeldung"; })) << centre->log();
    EXPECT_EQ(host.titles.back(), "Velta Datex-J (1.1 g ) : Bitte Eingabe");

    const unsigned char guest[] = {3, 0x1C, 0x1C, 0x1C}; // three empty fields: a guest
    api.stringOut(guest);
    ASSERT_TRUE(run([&] { return row(3) == "Startseite"; })) << centre->log();
    EXPECT_GT(host.repaints, 0);
    const bool drawn = std::any_of(host.pixels.begin(), host.pixels.end(),
                                   [](std::uint32_t px) { return px != 0xFF000000u; });
    EXPECT_TRUE(drawn);

    // "Konten *25#" in row 5: the mouse over the 2 shows the hand, a click asks for page 25.
    std::int16_t left = 0, top = 0;
    api.margins(&left, &top);
    const int x = left + 8 * 15 + 7, y = top + 4 * 17 + 8; // column 9, row 5 of 15 x 17 cells
    ZentelMessage move{0x0200, 0, static_cast<std::uint32_t>(x | y << 16)};
    api.mouseMove(&move);
    EXPECT_EQ(text(api.stringAt(9, 5)), "\x13"
                                        "25\x1c");
    EXPECT_EQ(api.setCursor(nullptr), 1);
    EXPECT_EQ(host.cursor, ZENTEL_CURSOR_HAND);
    api.lButton(nullptr, 0);
    ASSERT_TRUE(run([&] { return row(3) == "Kontostand"; })) << centre->log();
    EXPECT_TRUE(centre->logged("centre: page 25 sent"));

    api.logOff();
    EXPECT_TRUE(run([&] { return centre->logged("centre: connection closed"); }, 3000));
    EXPECT_EQ(host.titles.back(), "Velta Datex-J (1.1 g ) : Offline");
    api.done();
    EXPECT_EQ(host.fd, -1);
}

TEST_F(LibrarySession, WithoutFontsOrLineTheSetUpSaysSo) {
    AccessConfig config;
    config.port = 3;
    api.init(&config);
    ::setenv("DOMORA_COM3", "/nonexistent/tty", 1);
    ::setenv("DOMORA_FONT_DIR", "/nonexistent", 1);
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/nonexistent", 1);
    ZentelHost h0 = host.host();
    h0.fontDirectory = nullptr;
    EXPECT_EQ(api.setUpWindow(&h0), 0);
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0], "Der Zugriff auf die f\xFCr den Datex-J Zugang n\xF6tigen "
                             "Zeichens\xE4tze ist fehlgeschlagen.\r\nM\xF6glicherweise sind "
                             "die Zeichens\xE4tze nicht installiert.");
    EXPECT_EQ(host.boxes[1], "Der Zugriff auf die Schnittstelle COM3 ist fehlgeschlagen.\r\n"
                             "Bitte \xFC"
                             "berpr\xFC"
                             "fen Sie Ihre Schnittstellenkonfiguration.");
    EXPECT_EQ(host.titles.back(), "Velta Datex-J (1.1 g ) COM3 nicht bereit.");
    api.done();
    ::unsetenv("DOMORA_COM3");
    ::unsetenv("DOMORA_FONT_DIR");
    if (home)
        ::setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace zentel

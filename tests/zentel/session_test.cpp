#include "zentel/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdlib.h>

#include "connection_fakes.h"
#include "link_bytes.h"
#include "telesoftware_stream.h"
#include "zentel/page_id.h"
#include "zentel/screen_text.h"

namespace zentel {
namespace {

using testing::block;
using testing::hex;

std::string row(const Presentation& p, int r) {
    std::string text = stringFromScreenFilter(p.screen, p.drcs, 1, r, kColumns, 0x2E2E);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A session on a fake line; decode requests are answered as they are posted.
struct SessionBench {
    explicit SessionBench(const AccessConfig& config = {},
                          const std::filesystem::path& installDir = {})
        : session(config, host, installDir) {
        auto owned = std::make_unique<testing::FakeLine>();
        line = owned.get();
        session.connection().attachLine(std::move(owned));
    }
    void arrive(const std::string& bytes) {
        line->incoming.insert(line->incoming.end(), bytes.begin(), bytes.end());
        session.connection().serialInput();
        while (answered < host.posted) {
            ++answered;
            session.connection().decodeRequest();
        }
    }
    testing::FakeHost host;
    Session session;
    testing::FakeLine* line = nullptr;
    int answered = 0;
};

TEST(Session, ModemTextBeforeTheFirstStxIsShownWithCrLfAndWithoutEsc) {
    SessionBench b;
    b.arrive("at z\r\r\nOK\r\n\x1bX");
    const Presentation& p = b.session.presentation();
    EXPECT_EQ(row(p, 1), "at z");
    EXPECT_EQ(row(p, 2), "OK");
    // Had ESC reached the decoder, it would have taken the X as its sequence.
    EXPECT_EQ(row(p, 3), "X");
    EXPECT_EQ(p.state.cursor, (Position{2, 3}));
}

TEST(Session, TheLogOnReadsThePageIdFromTheScreen) {
    AccessConfig c;
    c.autoLogon = 1;
    c.switches = 0;
    c.subscriberNumber.setBytes("01234567890");
    SessionBench b(c);
    b.arrive(block("\x0c\x1f\x41\x65L110\x1a"));
    EXPECT_EQ(hex(b.line->written), hex("\x10\x31"
                                        "01234567890\x1c"));
}

TEST(Session, APromptFollowedByAResetInTheSamePassIsStillAPrompt) {
    SessionBench b; // no automatic log-on: every prompt goes to the host
    b.arrive(block("\x0cSeite\x1a\x1f\x2f\x43"));
    EXPECT_EQ(b.host.prompts, 1);
    EXPECT_EQ(b.session.connection().lastStatus(), ": Bitte Eingabe");
    EXPECT_TRUE(b.session.connection().inputPromptSeen());
}

TEST(Session, TheConfiguredSwitchesOutliveTheResetOfADial) {
    AccessConfig c;
    c.switches = kShowDrcs | kWaitForEcho;
    SessionBench b(c);
    const DisplaySwitches expected{true, false, false, true};
    EXPECT_EQ(b.session.presentation().switches, expected);
    b.session.connection().dial();
    EXPECT_EQ(b.session.presentation().switches, expected);
}

// A hang-up in the middle of a telesoftware transfer ends it: the half file is dropped and the
// title says the transfer was cut off.
TEST(Session, AHangUpDuringATransferDropsTheFileAndSaysSo) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "session-tsw-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path install = pattern;
    {
        SessionBench b({}, install);
        const testing::Bytes whole =
            testing::transfer(testing::Coding::SixBit, "A.TXT", "", testing::bytesOf("halb"));
        b.arrive(block(std::string(whole.begin(), whole.end() - 20)));
        EXPECT_TRUE(fs::exists(install / "tsw" / "tswtswts.wts"));
        b.session.connection().hangUp();
        EXPECT_TRUE(fs::is_empty(install / "tsw"));
        EXPECT_NE(std::find(b.host.titles.begin(), b.host.titles.end(),
                            "Velta Datex-J (1.1 g ) : Übertragung abgebrochen, Datei verworfen"),
                  b.host.titles.end());
    }
    std::error_code ignored;
    fs::remove_all(install, ignored);
}

TEST(PageId, TakesDigitsFAndLOfTheTextSetAtTheEndOfRowOne) {
    const struct {
        const char* name;
        std::string bytes;
        const char* id;
    } cases[] = {
        {"log-on page", "\x1f\x41\x65L110", "L110"},
        {"page with letters",
         "\x1f\x41\x66"
         "25a",
         ""},
        {"digits and F", "\x1f\x41\x60Seite 12F", "12F"},
        {"column 40 empty", "\x1f\x41\x61L100 ", ""},
        {"a mosaic character stops the run",
         "\x1f\x41\x65"
         "1\x0e"
         "2\x0f"
         "34",
         "34"},
        {"full row", std::string("\x1f\x41\x41") + std::string(40, '7'),
         "7777777777777777777777777777777777777777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Presentation p;
        PageBuffer buffer;
        PageDecoder decoder(p, buffer);
        const std::string& s = c.bytes;
        decodeBytes(decoder, buffer, {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
        EXPECT_EQ(pageId(p.screen), c.id);
    }
}

} // namespace
} // namespace zentel

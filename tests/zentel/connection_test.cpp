/*
 * Runs a real connection against a fake line, clock, host and page, and checks the bytes it
 * writes, the status titles it shows and the prompts it passes on. Most tests build a bench, push
 * bytes in with arrive and let the fake clock run with wait; both also answer the decode requests
 * the connection has posted, so effects can be checked as soon as they return. Modem work needs
 * wait, because dial and hangUp leave their commands to timer ticks. Tests that need a page of
 * their own, no line at all, or a raw line without modem and block protocol set up the connection
 * themselves.
 */
#include "zentel/connection.h"

#include <functional>
#include <gtest/gtest.h>

#include "connection_fakes.h"
#include "link_bytes.h"

namespace zentel {
namespace {

using testing::Bench;
using testing::block;
using testing::hex;

// The base configuration for the log-on cases, which each change one detail of it. Leaving
// kWaitForEcho out of the switches matters: the fake line echoes nothing by itself, so texts would
// otherwise go out one byte at a time.
AccessConfig subscriber() {
    AccessConfig c;
    c.autoLogon = 1;
    c.switches = kShowDrcs | kShowColours | kShowSizes; // no echo wait
    c.connectionId.setBytes("123456789012");
    // Eleven digits, so the number is followed by 0x1c; the case with twelve digits expects none.
    // The password works the same way: six characters get the terminator, eight do not.
    c.subscriberNumber.setBytes("01234567890");
    c.coUserNumber.setBytes("0001");
    c.password.setBytes("geheim");
    return c;
}

// A page whose row 1 ends in id and which asks for input.
void prompt(Bench& b, const std::string& id) {
    // The id must be in place before the bytes arrive, because arrive runs the decode before it
    // returns. The 0x1a in the block is the byte that the fake page reports as an input prompt.
    b.page.id = id;
    b.arrive(block("\x1a"));
}

// Compares texts as hex so that control bytes such as 0x1c and 0x13 stay readable in a failure
// message.
std::vector<std::string> hexAll(const std::vector<std::string>& v) {
    std::vector<std::string> out;
    for (const auto& s : v)
        out.push_back(hex(s));
    return out;
}

// One log-on from the first prompt on. configure alters a fresh copy of the base configuration,
// then each entry of pages raises one prompt with that page id. sends lists what the host must
// have been told was sent, in order.
struct LogonCase {
    const char* name;
    std::function<void(AccessConfig&)> configure;
    std::vector<std::string> pages;
    std::vector<std::string> sends;
    // Whether the log-on counts as over after the last page. Without a start page it is over once
    // the password is sent; with one it stays open until L200 has taken the start page.
    bool finished;
    // Prompts the automatic log-on left to the user. With an empty connection id, for instance,
    // L100 is answered by a bare 0x1c and ends the log-on, so the L110 that follows goes to the
    // host and counts as 1.
    int hostPrompts = 0;
};

const LogonCase kLogonCases[] = {
    {"L110WithElevenDigitsSendsTerminatorThenCoUserThenPassword",
     [](AccessConfig&) {},
     {"L110", "L110", "L110"},
     {"01234567890\x1c", "0001", "geheim\x1c"},
     true},
    {"L110WithTwelveDigitsSendsNoTerminator",
     [](AccessConfig& c) { c.subscriberNumber.setBytes("012345678901"); },
     {"L110"},
     {"012345678901"},
     false},
    {"L110AfterThreeStepsSendsNothing",
     [](AccessConfig& c) {
         // The literal is split because a hex escape takes every hex digit that follows it:
         // joined, the 0 would become part of the escape. The start page also keeps this log-on
         // open, so the fourth L110 is neither answered nor passed to the host.
         c.startPage.setBytes("\x13"
                              "0\x1c");
     },
     {"L110", "L110", "L110", "L110"},
     {"01234567890\x1c", "0001", "geheim\x1c"},
     false},
    {"EightCharacterPasswordGoesWithoutTerminator",
     [](AccessConfig& c) { c.password.setBytes("geheim12"); },
     {"L110", "L110", "L110"},
     {"01234567890\x1c", "0001", "geheim12"},
     true},
    {"L100WithAnEmptyConnectionIdSendsOnlyTheTerminator",
     [](AccessConfig& c) { c.connectionId.setBytes(""); },
     {"L100", "L110"},
     {"\x1c"},
     true,
     1},
    {"L100ThenL120SendsCoUserThenPassword",
     [](AccessConfig&) {},
     {"L100", "L120", "L120"},
     {"123456789012", "0001", "geheim\x1c"},
     true},
    {"L200SendsTheStartPageAndEndsTheLogOn",
     [](AccessConfig& c) {
         // The first three prompts use up connection id, co-user number and password; L200 then
         // takes the start page. Page 12 comes after the end of the log-on, so its prompt is the
         // one the host sees.
         c.startPage.setBytes("\x13"
                              "0\x1c");
     },
     {"L100", "L120", "L120", "L200", "12"},
     {"123456789012", "0001", "geheim\x1c",
      "\x13"
      "0\x1c"},
     true,
     1},
    {"L200WithoutAStartPageSendsNothing", [](AccessConfig&) {}, {"L200"}, {}, true},
    {"APageWithoutALogOnIdLeavesTheLogOnToTheUser",
     [](AccessConfig&) {},
     {"L1100", "0", ""},
     {},
     true,
     3},
    {"WithoutAutomaticLogOnThePromptsGoToTheHost",
     [](AccessConfig& c) { c.autoLogon = 0; },
     {"L100", "L110"},
     {},
     true,
     2},
};

class LogonCases : public ::testing::TestWithParam<LogonCase> {};

TEST_P(LogonCases, AnswersThePrompts) {
    const LogonCase& c = GetParam();
    AccessConfig config = subscriber();
    c.configure(config);
    Bench b(config);
    for (const std::string& id : c.pages)
        prompt(b, id);
    EXPECT_EQ(hexAll(b.host.sends), hexAll(c.sends));
    EXPECT_EQ(b.connection.logonFinished(), c.finished);
    EXPECT_EQ(b.host.prompts, c.hostPrompts);
    // The status is the same whether the prompt was answered automatically or handed to the host.
    EXPECT_EQ(b.connection.lastStatus(), ": Bitte Eingabe");
}

// The case names become test names, so they must be unique and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AutomaticLogOn, LogonCases, ::testing::ValuesIn(kLogonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Modem text is shown but filtered: CR and LF stay, while 0x1b, 0x07 and 0x12 are dropped. Even a
// CONNECT leaves the connection offline; the first block is what turns it online.
TEST(Connection, ModemTextBeforeTheFirstStxReachesThePageWithoutItsControlBytes) {
    Bench b;
    b.arrive("\r\nCONNECT 2400\r\n\x1b\x07\x12X");
    EXPECT_EQ(hex(b.page.decoded), hex("\r\nCONNECT 2400\r\nX"));
    EXPECT_TRUE(b.connection.offline());
    b.arrive(block("A"));
    EXPECT_FALSE(b.connection.offline());
    EXPECT_EQ(b.connection.lastStatus(), ": Online");
    EXPECT_EQ(b.host.titles.back(), "Velta Datex-J (1.1 g ) : Online");
}

TEST(Connection, AnOfflinePageLocksTheTitle) {
    Bench b;
    b.arrive(block("A"));
    b.page.id = "L91";
    // Any byte will do here, as it only has to cause a decode pass after which the connection sees
    // the page id L91.
    b.arrive("x");
    EXPECT_TRUE(b.connection.offline());
    EXPECT_EQ(b.connection.lastStatus(), ": Offline");
    // In the test above a block switches the status to online; here it must not, since the offline
    // page has locked it.
    b.arrive(block("B"));
    EXPECT_EQ(b.connection.lastStatus(), ": Offline");
}

TEST(Connection, AStatusIsShownOnceUntilItChanges) {
    Bench b;
    const std::size_t before = b.host.titles.size();
    // A new connection already stands at this status, so setting it again adds no title. After
    // forgetLastStatus the same text counts as new and is shown once more.
    b.connection.setStatus(": Offline");
    EXPECT_EQ(b.host.titles.size(), before);
    b.connection.forgetLastStatus();
    b.connection.setStatus(": Offline");
    EXPECT_EQ(b.host.titles.size(), before + 1);
}

TEST(Connection, BytesArrivingWhileADecodeIsPendingAreCommittedWithoutAnotherRequest) {
    Bench b;
    // The line is filled by hand because arrive would answer the decode request at once. Here the
    // block and the bytes behind it must be read by a single serialInput, with the request still
    // open when posted is checked.
    b.line->incoming = {'\x02', 'A', '\x17'};
    // Drops the three bytes already queued by hand and keeps the rest of the block behind them.
    std::string rest = block("A").substr(3);
    b.line->incoming.insert(b.line->incoming.end(), rest.begin(), rest.end());
    b.line->incoming.insert(b.line->incoming.end(), {'\x1b', 'Y'});
    b.connection.serialInput();
    EXPECT_EQ(b.host.posted, 1);
    b.answerDecodeRequests();
    // The 0x1b behind the block reaches the page, unlike one that arrives before the first block.
    EXPECT_EQ(hex(b.page.decoded), hex("A\x1bY"));
}

TEST(Connection, DialWithoutAutomaticDiallingSendsOnlyTheResetString) {
    AccessConfig c;
    c.autoDial = 0;
    Bench b(c);
    b.connection.dial();
    EXPECT_EQ(b.connection.lineState(), LineState::Dialling);
    // dial only sets the state and leaves the writing to the timer, so nothing is on the line
    // before time passes.
    EXPECT_EQ(b.line->written, "");
    b.wait(5000);
    EXPECT_EQ(hex(b.line->written), hex("at z\r"));
    EXPECT_EQ(b.connection.lineState(), LineState::Idle);
    EXPECT_EQ(b.host.titles.back(), "Velta Datex-J (1.1 g ) : Modem wird initialisiert");
    EXPECT_EQ(b.page.resets, 1);
}

TEST(Connection, DialResetsInitialisesAndDialsWithItsPauses) {
    AccessConfig c;
    // The bar ends a command, seen as the CR after at z, and the tilde is a pause before the next
    // one. The fake clock starts at 1000: at z is out by 1011, at x3 is still missing at 2011 and
    // out by 2012, and the dial command follows by 3013.
    c.initCommand.setBytes("at z|~at x3");
    Bench b(c);
    b.connection.dial();
    b.wait(11);
    EXPECT_EQ(b.line->written, "at z\r");
    b.wait(1000);
    EXPECT_EQ(b.line->written, "at z\r"); // a pause lasts more than a second
    b.wait(1);
    EXPECT_EQ(b.line->written, "at z\rat x3\r");
    b.wait(1001);
    EXPECT_EQ(b.line->written, "at z\rat x3\rat dp01910\r");
    EXPECT_EQ(b.host.titles.back(), "Velta Datex-J (1.1 g ) : Verbindung wird aufgebaut");
    EXPECT_EQ(b.connection.lineState(), LineState::Idle);
    b.connection.dial(); // a second dial while idle starts over
    EXPECT_EQ(b.connection.lineState(), LineState::Dialling);
}

TEST(Connection, HangUpSendsTheCommandWithPausesAndDiscardsWhatArrives) {
    Bench b;
    b.arrive(block("A"));
    b.connection.hangUp();
    EXPECT_TRUE(b.connection.closing());
    EXPECT_EQ(b.connection.lineState(), LineState::HangingUp);
    EXPECT_EQ(b.host.titles.back(), "Velta Datex-J (1.1 g ) : Verbindung wird abgebaut");
    // 3003 is three times the 1001 ms that the dial test allows for one pause.
    b.wait(3003);
    // The leading 0x10 0x31 is the answer to block A, sent before the hang-up. The next test
    // receives no block and its output starts with the plus signs.
    EXPECT_EQ(b.line->written, "\x10\x31+++");
    // A block that arrives while hanging up gets no answer, so the written bytes must not change.
    b.arrive(block("B"));
    EXPECT_EQ(b.line->written, "\x10\x31+++");
    b.wait(3003);
    EXPECT_EQ(b.line->written, "\x10\x31+++at h0\r");
    EXPECT_EQ(b.connection.lineState(), LineState::Idle);
    EXPECT_EQ(b.host.titles.back(), "Velta Datex-J (1.1 g ) : Offline");
}

TEST(Connection, ADialDuringAHangUpFollowsIt) {
    Bench b;
    b.connection.dial();
    b.connection.hangUp(); // ends the dial under way
    b.connection.dial();
    // The second dial is kept for later and does not cut the hang-up short. The first one was
    // ended before it wrote anything, so the output begins with the hang-up command.
    EXPECT_EQ(b.connection.lineState(), LineState::HangingUp);
    b.wait(7000);
    EXPECT_EQ(b.line->written, "+++at h0\rat z\r");
    b.wait(2000);
    EXPECT_EQ(b.line->written, "+++at h0\rat z\rat dp01910\r");
}

TEST(Connection, WithEchoWaitEachByteWaitsForItsEcho) {
    AccessConfig c;
    c.switches = kWaitForEcho;
    Bench b(c);
    b.arrive(block("A"));
    // Removes the answer to the block so that the comparisons below see the typed text alone.
    b.line->written.clear();
    b.connection.sendText("123");
    EXPECT_EQ(b.line->written, "1");
    b.arrive("1");
    EXPECT_EQ(b.line->written, "12");
    // The echo of 1 released the 2, but no echo of 2 comes. After 2000 ms the connection stops
    // waiting and sends the 3 anyway.
    b.wait(1999);
    EXPECT_EQ(b.line->written, "12");
    b.wait(1);
    EXPECT_EQ(b.line->written, "123");
}

TEST(Connection, AnEchoOfADroppedByteStillCounts) {
    AccessConfig c;
    c.switches = kWaitForEcho;
    Bench b(c);
    b.arrive(block("A"));
    b.line->written.clear();
    // Split for the same reason as the start page: the 1 would otherwise be read as part of the
    // hex escape.
    b.connection.sendText("\x1c"
                          "1");
    b.arrive("\x1c");
    EXPECT_EQ(b.line->written, "\x1c"
                               "1");
}

// What a key sends: the keypad's codes as the centres take them, letters beyond ASCII in
// their CEPT form (SS2, the diacritic, the base letter), and nothing for what CEPT cannot show.
TEST(Connection, KeyboardCharacters) {
    const struct {
        int in;
        const char* out;
        // Refused means that the call returns false, sends nothing and beeps once. 0x01 and 0x1b
        // differ: they also send nothing, but they are accepted and stay silent.
        bool refused;
    } cases[] = {
        {0x08, "\x08", false},         {0x0A, "\x1c", false},         {0x0D, "\x1c", false},
        {0x1C, "\x1c", false},         {0x1D, "\x13", false},         {'*', "\x13", false},
        {'#', "\x1c", false},          {0x01, "", false},             {0x1B, "", false},
        {'a', "a", false},             {0x7F, "\x7f", false},         {0xC4, "\x19\x48" "A", false},
        {0xD6, "\x19\x48" "O", false}, {0xDC, "\x19\x48" "U", false}, {0xE4, "\x19\x48" "a", false},
        {0xF6, "\x19\x48" "o", false}, {0xFC, "\x19\x48" "u", false}, {0xDF, "\x19\x7b", false},
        {0xE9, "\x19\x42" "e", false}, {0xE7, "\x19\x4b" "c", false}, {0xA3, "\x19\x23", false},
        {0xB0, "\x19\x30", false},     {0x8C, "\x19\x6a", false},     {0x0142, "\x19\x78", false},
        {0x0151, "\x19\x4d" "o", false},                              {0x010D, "\x19\x4f" "c", false},
        {0x80, "", true},              {0x20AC, "", true},            {0x81, "", true},
        {0x4E2D, "", true},            {0xFFFD, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // A fresh bench for each key, so that the written bytes and the beep count start from
        // nothing. Without echo wait a sequence of three bytes such as 19 48 41 goes out in one
        // call.
        AccessConfig config;
        config.switches = 0;
        Bench b(config);
        EXPECT_EQ(b.connection.keyboardCharacter(static_cast<std::uint16_t>(c.in)), !c.refused);
        EXPECT_EQ(hex(b.line->written), hex(c.out));
        EXPECT_EQ(b.host.beeps, c.refused ? 1 : 0);
    }
}

TEST(Connection, WhileClosingKeyboardCharactersGoOutUnchanged) {
    AccessConfig config;
    config.switches = 0;
    // With both strings empty the hang-up itself writes nothing, so what is left on the line comes
    // from the two keys.
    config.hangupCommand.setBytes("");
    config.terminator.setBytes("");
    Bench b(config);
    b.connection.hangUp();
    b.wait(10);
    // Outside a hang-up 0x1b would send nothing and 0x0d would become 0x1c; while closing, both
    // pass as they are.
    b.connection.keyboardCharacter(0x1B);
    b.connection.keyboardCharacter(0x0D);
    EXPECT_EQ(hex(b.line->written), hex("\x1b\r"));
}

TEST(Connection, WithoutAPortNothingIsSent) {
    // Built from the separate fakes because the bench attaches a line in its constructor.
    testing::FakePageSide page;
    testing::FakeHost host;
    PageBuffer buffer;
    Connection c(AccessConfig{}, buffer, page, host);
    c.sendText("x");
    c.dial();
    EXPECT_TRUE(host.sends.empty());
    EXPECT_FALSE(c.portOpen());
}

TEST(Connection, SendAndWaitEndsAtTheNextPromptAndRestoresTheHostNotice) {
    AccessConfig c;
    c.switches = 0;
    Bench b(c);
    std::vector<bool> results;
    b.connection.sendTextAndWait("\x13"
                                 "25\x1c",
                                 [&](bool ok) { results.push_back(ok); });
    prompt(b, "25");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(b.host.prompts, 0); // the prompt belonged to the wait
    prompt(b, "26");
    EXPECT_EQ(b.host.prompts, 1);
}

TEST(Connection, SendAndWaitGivesUpAfterItsLimitOrAtAHangUp) {
    AccessConfig c;
    c.switches = 0;
    Bench b(c);
    std::vector<bool> results;
    b.connection.sendTextAndWait("x", [&](bool ok) { results.push_back(ok); });
    b.wait(Connection::kPromptWaitLimitMs);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The hang-up must end this wait with false before it returns, and must drop the text queued
    // behind it rather than send it later.
    b.connection.sendTextAndWait("y", [&](bool ok) { results.push_back(ok); });
    b.connection.sendText("z"); // queued behind the wait
    b.connection.hangUp();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(b.line->written.find('z'), std::string::npos);
}

TEST(Connection, ASecondDialStartsTheLogOnAfresh) {
    AccessConfig config = subscriber();
    // The empty strings keep the bytes around the log-on few; the three prompts below then use up
    // all its steps, as in the first log-on case.
    config.connectionId.setBytes("");
    config.hangupCommand.setBytes("");
    Bench b(config);
    for (int i = 0; i < 3; ++i)
        prompt(b, "L110");
    b.connection.hangUp();
    b.connection.dial();
    b.wait(3000);
    // The host's list also holds the modem commands of the dial, so it is emptied before the one
    // text that matters. A log-on that had not started afresh would send nothing here.
    b.host.sends.clear();
    prompt(b, "L110");
    EXPECT_EQ(hexAll(b.host.sends), hexAll({"01234567890\x1c"}));
}

TEST(Connection, AHangUpReleasesADecoderWaitingForBytes) {
    class Waiting : public testing::FakePageSide {
    public:
        // The third field reports a sequence still waiting for bytes, which keeps the decode
        // running after decodeRequest returns. This page reads nothing from the buffer, so the
        // last check shows that hangUp itself empties it.
        DecodeProgress decode(PageBuffer&) override { return {false, false, true}; }
        void endWaitingSequence() override { ++ended; }
        int ended = 0;
    };
    Waiting page;
    testing::FakeHost host;
    PageBuffer buffer;
    Connection c(AccessConfig{}, buffer, page, host);
    auto owned = std::make_unique<testing::FakeLine>();
    testing::FakeLine* line = owned.get();
    c.attachLine(std::move(owned));
    const std::string bytes = block("A");
    line->incoming.assign(bytes.begin(), bytes.end());
    c.serialInput();
    c.decodeRequest();
    EXPECT_TRUE(c.decodeRunning());
    c.hangUp();
    EXPECT_FALSE(c.decodeRunning());
    EXPECT_EQ(page.ended, 1);
    EXPECT_EQ(c.pageBuffer().readable(), 0);
}

// A raw CEPT line (a centre on TCP): no modem, no block protocol, every byte to the page.
struct RawBench {
    RawBench() : connection(config(), buffer, page, host) {
        auto owned = std::make_unique<testing::FakeLine>();
        line = owned.get();
        connection.attachRawLine(std::move(owned));
    }
    // Echo wait is switched on deliberately: the text sent in the first raw test still goes out at
    // once.
    static AccessConfig config() {
        AccessConfig c;
        c.switches = kWaitForEcho; // no echo wait all the same
        return c;
    }
    void arrive(const std::string& bytes) {
        line->incoming.insert(line->incoming.end(), bytes.begin(), bytes.end());
        connection.serialInput();
        while (answered < host.posted) {
            ++answered;
            connection.decodeRequest();
        }
    }
    // The connection is built on buffer, page and host, so they must stay declared before it:
    // members are constructed in this order and destroyed in reverse.
    PageBuffer buffer;
    testing::FakePageSide page;
    testing::FakeHost host;
    Connection connection;
    // Owned by the connection; it must not be used after the connection has let go of the line.
    testing::FakeLine* line = nullptr;
    int answered = 0;
};

TEST(RawCeptLine, EveryByteReachesThePageAndNothingIsAnswered) {
    RawBench b;
    b.connection.dial();
    EXPECT_EQ(b.line->written, ""); // no modem command
    EXPECT_EQ(b.connection.lastStatus(), ": Online");
    // Twelve bytes, among them 0x02 and 0x17, which frame a block on a modem line, and 0x07, which
    // is dropped from modem text. Here they are page data, and the final 0x1a still raises the
    // prompt.
    const std::string bytes("\x02\x10\x03Seite\x07\x17\x05\x1a", 12);
    b.arrive(bytes);
    EXPECT_EQ(hex(b.page.decoded), hex(bytes));
    EXPECT_EQ(b.line->written, "");
    EXPECT_EQ(b.host.prompts, 1);
    b.connection.sendText("*25#");
    // sendText leaves the star and the hash alone; it is keyboardCharacter that turns them into
    // 0x13 and 0x1c.
    EXPECT_EQ(b.line->written, "*25#");
}

TEST(RawCeptLine, MoreThanThePageBufferHoldsWaitsInTheLine) {
    RawBench b;
    b.connection.dial();
    b.line->incoming.assign(PageBuffer::kSize + 500, 'x');
    b.connection.serialInput();
    // The buffer takes kSize - 1 bytes, so 500 + 1 remain in the line.
    EXPECT_EQ(b.line->incoming.size(), 501u); // the buffer keeps one byte free
    b.arrive(""); // decodes what is there; the line stays readable
    b.arrive("");
    EXPECT_EQ(b.page.decoded.size(), PageBuffer::kSize + 500u);
}

TEST(RawCeptLine, TheCentreClosingTheLineKeepsThePageAndSaysSo) {
    RawBench b;
    b.connection.dial();
    // Counted after dial, since dialling resets the page itself.
    const int resets = b.page.resets;
    // The fake line reports itself closed only once its input is empty, so the last bytes are
    // still read before the connection ends.
    b.line->peerClosed = true;
    b.arrive("Ende");
    EXPECT_EQ(b.page.decoded, "Ende");
    EXPECT_TRUE(b.connection.lineGone());
    EXPECT_FALSE(b.connection.portOpen());
    EXPECT_EQ(b.page.resets, resets); // the page stays on the screen
    EXPECT_EQ(b.connection.lastStatus(), Connection::kEndedStatus);
    EXPECT_EQ(b.connection.lineState(), LineState::Idle);
}

} // namespace
} // namespace zentel

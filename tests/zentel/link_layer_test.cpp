#include "zentel/link_layer.h"

#include <gtest/gtest.h>

#include "link_bytes.h"

namespace zentel {
namespace {

using testing::block;
using testing::bytes;
using testing::hex;

// Records what the link layer does; pass-through commits every byte it is handed.
class RecordingPort : public LinkPort {
public:
    explicit RecordingPort(PageBuffer& page) : page_(page) {}
    void sendControl(std::string_view b) override { sent += b; }
    void requestDecode() override { ++decodeRequests; }
    bool decodeBusy() const override { return false; }
    void passThrough(std::uint8_t b) override {
        passed += static_cast<char>(b);
        page_.advanceWrite();
        page_.commit();
    }
    void blockStarted() override { ++blocks; }

    std::string sent;
    std::string passed;
    int decodeRequests = 0;
    int blocks = 0;

private:
    PageBuffer& page_;
};

std::string committed(const PageBuffer& page) {
    std::string out;
    for (int i = 0; i < page.readable(); ++i)
        out += static_cast<char>(page.peek(i));
    return out;
}

struct LinkCase {
    const char* name;
    std::string input;
    std::string sent;
    std::string committed;
    int decodeRequests;
    std::string passed = "";
};

const std::string kAbc = block("ABC");

const LinkCase kCases[] = {
    {"GoodEtbBlockCommitsAndAnswersDle31", kAbc, "\x10\x31", "ABC", 1},
    {"WrongCheckAnswersNakAndCommitsNothing", block("ABC", ctl::ETB, true), "\x15", "", 0},
    {"RepeatAfterNakIsCommittedOnce", block("ABC", ctl::ETB, true) + kAbc, "\x15\x10\x31", "ABC",
     1},
    {"DleDleIsOneDataByteCheckedOnce",
     block("A\x10"
           "B"),
     "\x10\x31",
     "A\x10"
     "B",
     1},
    {"SecondBlockIsAnsweredDle30", block("AB") + block("CD"), "\x10\x31\x10\x30", "ABCD", 2},
    {"AfterEotTheNextBlockIsAnsweredDle31Again", block("AB") + block("CD") + "\x04" + block("EF"),
     "\x10\x31\x10\x30\x10\x31", "ABCDEF", 3},
    {"EtxBlockWaitsForEot", block("AB", ctl::ETX), "\x10\x31", "", 0},
    {"EotCommitsThePendingEtxBlock", block("AB", ctl::ETX) + "\x04", "\x10\x31", "AB", 1},
    {"WrongEtxCheckNaksAndEotCommitsNothing", block("AB", ctl::ETX, true) + "\x04", "\x15", "", 0},
    {"DleStxDropsTheUnfinishedBlock", "\x02XY" + bytes({0x10, 0x02}) + "C" + block("C").substr(2),
     "\x10\x31", "C", 1},
    {"BellBlockIsAnsweredAckWithoutADecodeRequest", block("AB", ctl::BEL), "\x06", "AB", 0},
    {"WrongBellCheckNaks", block("AB", ctl::BEL, true), "\x15", "", 0},
    {"EnqAfterAGoodBlockRepeatsItsAnswer", kAbc + "\x05", "\x10\x31\x10\x31", "ABC", 1},
    {"EnqAfterABadBlockNaks", kAbc + block("X", ctl::ETB, true) + "\x05", "\x10\x31\x15\x15", "ABC",
     1},
    {"DleEnqAnswersDle30", kAbc + bytes({0x10, 0x05}), "\x10\x31\x10\x30", "ABC", 1},
    {"BytesBeforeTheFirstStxPassThrough", "OK\r\n" + kAbc, "\x10\x31", "OK\r\nABC", 1, "OK\r\n"},
    {"BytesAfterAGoodBlockPassThrough", kAbc + "12", "\x10\x31", "ABC12", 1, "12"},
    {"BytesAfterABadBlockStayInTheDroppedBlock", block("A", ctl::ETB, true) + "12", "\x15", "", 0},
};

class LinkLayerCases : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkLayerCases, AnswersAndCommits) {
    const LinkCase& c = GetParam();
    PageBuffer page;
    RecordingPort port(page);
    LinkLayer link;
    for (const char b : c.input)
        link.process(static_cast<std::uint8_t>(b), page, port);
    EXPECT_EQ(hex(port.sent), hex(c.sent));
    EXPECT_EQ(committed(page), c.committed);
    EXPECT_EQ(port.decodeRequests, c.decodeRequests);
    EXPECT_EQ(port.passed, c.passed);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LinkLayerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkLayer, TextModeRunsFromDleEnqToDleEtx) {
    PageBuffer page;
    RecordingPort port(page);
    LinkLayer link;
    for (const char b : kAbc + bytes({0x10, 0x05}))
        link.process(static_cast<std::uint8_t>(b), page, port);
    EXPECT_TRUE(link.textMode());
    EXPECT_EQ(link.acknowledgement(), 0x30);
    for (const char b : bytes({0x10, 0x03}))
        link.process(static_cast<std::uint8_t>(b), page, port);
    EXPECT_FALSE(link.textMode());
}

TEST(LinkLayer, StaysLinkedFromTheFirstStxOn) {
    PageBuffer page;
    RecordingPort port(page);
    LinkLayer link;
    link.process('x', page, port);
    EXPECT_FALSE(link.linked());
    link.process(ctl::STX, page, port);
    EXPECT_TRUE(link.linked());
    EXPECT_EQ(port.blocks, 1);
}

} // namespace
} // namespace zentel

// Transparent data inside the page: the coding switch and the blocks handed to the sink.

#include <gtest/gtest.h>

#include <vector>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::cept;
using testing::Terminal;

struct RecordingSink : TransparentDataSink {
    std::vector<std::vector<std::uint8_t>> blocks;
    void transparentBlock(std::span<const std::uint8_t> block) override {
        blocks.emplace_back(block.begin(), block.end());
    }
    std::vector<std::vector<std::uint8_t>> cut;
    void cutBlock(std::span<const std::uint8_t> start) override {
        cut.emplace_back(start.begin(), start.end());
    }
};

struct BlockCase {
    const char* name;
    const char* bytes;
    std::vector<std::uint8_t> block;
    const char* afterwards; // the screen after the block
};

class TransparentBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TransparentBlocks, AreDecodedAndHandedOn) {
    Terminal t;
    RecordingSink sink;
    t.decoder.setTransparentDataSink(&sink);
    t.push(GetParam().bytes);
    ASSERT_EQ(sink.blocks.size(), 1u);
    EXPECT_EQ(sink.blocks[0], GetParam().block);
    testing::expectScreen(*t.p, GetParam().afterwards);
}

const BlockCase kBlockCases[] = {
    {"EightBitWithDoubledUs",
     "US 3E 27 40 43 22 41 41 US 3E 43 'C' 05 '1O' 20 20 '1AB' US US 'C' US 41 41 'x'",
     {'C', 0x05, '1', 'O', 0x20, 0x20, '1', 'A', 'B', 0x1F, 'C'},
     "1,1: char='x'"},
    {"SixBitGroups", "US 3E 41 7f 41 42 43 APD 'x'", {0xC1, 0xC2, 0xC3}, "1,2: char='x'"},
    {"SixBitStopsBeforeAByteBelow40",
     "US 3E 41 40 41 42 20",
     {0x01, 0x02},
     "1,1: char=32; cursor 2,1"},
    {"SixBitAlwaysTakesTheFirstDataByte", "US 3E 41 40 21 20 'x'", {0x21}, "2,1: char='x'"},
    {"SixBitIsTheStartCoding", "US 3E 4F 40 41 US 2F 43", {0x01}, "mode serial"},
};

INSTANTIATE_TEST_SUITE_P(TransparentData, TransparentBlocks, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransparentData, CodingSwitchTakesEightBytes) {
    Terminal t;
    t.push("US 3E 27 40 43 22 41 41 'x'");
    EXPECT_EQ(t.decoder.transparentCoding(), TransparentCoding::EightBit);
    t.push("US 3E 27 40 43 22 41 42 'y'");
    EXPECT_EQ(t.decoder.transparentCoding(), TransparentCoding::SixBit);
    t.push("US 3E 27 40 43 22 41 43 'z'");
    EXPECT_EQ(t.decoder.transparentCoding(), TransparentCoding::SixBit);
    testing::expectScreen(*t.p, "1,1: char='x'; 2,1: char='y'; 3,1: char='z'");
}

TEST(TransparentData, OtherSequencesHandNothingOn) {
    Terminal t;
    RecordingSink sink;
    t.decoder.setTransparentDataSink(&sink);
    t.push("US 3E 33 'a' US 3E 21 'b'");
    EXPECT_TRUE(sink.blocks.empty());
    testing::expectScreen(*t.p, "1,1: char='a'; 2,1: char='!'; 3,1: char='b'");
}

TEST(TransparentData, WithoutASinkTheBlockIsReadOver) {
    Terminal t;
    t.push("US 3E 41 7f 41 42 43 APD 'x'");
    testing::expectScreen(*t.p, "1,2: char='x'; cursor 2,2");
}

// A block of 5,120 bytes (more than the 4,096 a block once held) comes through whole.
TEST(TransparentData, ALongBlockIsKeptWhole) {
    std::vector<std::uint8_t> bytes = cept("US 3E 27 40 43 22 41 41 US 3E 43");
    bytes.insert(bytes.end(), 5120, 'D');
    bytes.push_back(0x1F);
    bytes.push_back(0x41);
    bytes.push_back(0x41);
    Terminal t;
    RecordingSink sink;
    t.decoder.setTransparentDataSink(&sink);
    t.push(bytes);
    ASSERT_EQ(sink.blocks.size(), 1u);
    EXPECT_EQ(sink.blocks[0], std::vector<std::uint8_t>(5120, 'D'));
}

TEST(TransparentData, AnOverlongBlockIsCutAndReadToItsEnd) {
    std::vector<std::uint8_t> bytes = cept("US 3E 27 40 43 22 41 41 US 3E 43");
    bytes.insert(bytes.end(), kTransparentBlockMax + 100, 'D');
    bytes.push_back(0x1F);
    bytes.push_back(0x41);
    bytes.push_back(0x41);
    bytes.push_back('x');
    Terminal t;
    RecordingSink sink;
    t.decoder.setTransparentDataSink(&sink);
    t.push(bytes);
    EXPECT_TRUE(sink.blocks.empty());
    ASSERT_EQ(sink.cut.size(), 1u);
    EXPECT_EQ(sink.cut[0].size(), static_cast<std::size_t>(kTransparentBlockMax));
    testing::expectScreen(*t.p, "1,1: char='x'");
}

} // namespace
} // namespace zentel

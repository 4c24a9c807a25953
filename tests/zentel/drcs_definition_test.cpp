// DRCS definition: the header's formats and code step, and the pattern transfer's codes.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::Terminal;

// Bit n of a row word stands for pixel n, counted from the left, and bit 0 stays unused. Pixels 1
// to 12 are therefore bits 1 to 12.
constexpr std::uint16_t kFull12 = 0x1FFE; // pixels 1-12
constexpr std::uint16_t kFull6 = 0x007E;  // pixels 1-6

// Runs of (row word, count) for the 12 rows of a plane.
DrcsRows rows(std::vector<std::pair<std::uint16_t, int>> runs) {
    // Rows not covered by a run stay zero, so a single run of ten leaves the last two rows empty.
    // The counts must not add up to more than 12, as the index is not checked.
    DrcsRows r{};
    int i = 0;
    for (const auto& [bits, count] : runs)
        for (int n = 0; n < count; ++n)
            r[i++] = bits;
    return r;
}

// One transfer and the character it must leave behind. code names the character to look at, which
// is the second one in the cases about the code step: with a step of 2 it is 0x23, otherwise 0x22.
struct PatternCase {
    const char* name;
    const char* bytes;
    int code;
    int width, height, planes;
    DrcsRows plane0;
};

class DrcsPattern : public ::testing::TestWithParam<PatternCase> {};

// The pattern codes can be read off the cases. In RepeatTheLastRow, 7f 7f fills row 1, 23 repeats
// it three times and 20 leaves the rest zero, which makes four full rows.
TEST_P(DrcsPattern, DefinesTheCharacter) {
    const PatternCase& c = GetParam();
    Terminal t;
    t.push(c.bytes);
    const DrcsCharacter& d = t.p->drcs[c.code];
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.planeCount, c.planes);
    // Compares all twelve rows, so rows below the character's height must be zero too.
    EXPECT_EQ(d.planes[0], c.plane0);
}

// clang-format off
const PatternCase kPatternCases[] = {
    {"FullBlockBeforeAnyHeader", "US 23 21 30 2d 2e", 0x21, 12, 10, 1, rows({{kFull12, 10}})},
    {"FullBlock12x10", "US 23 20 47 41 US 23 21 30 2d 2e", 0x21, 12, 10, 1, rows({{kFull12, 10}})},
    {"FullBlock12x12", "US 23 20 46 41 US 23 21 30 2d 2e", 0x21, 12, 12, 1, rows({{kFull12, 12}})},
    {"Format6x12", "US 23 20 4a 41 US 23 21 30 2f", 0x21, 6, 12, 1, rows({{kFull6, 12}})},
    {"Format6x10", "US 23 20 4b 41 US 23 21 30 2f", 0x21, 6, 10, 1, rows({{kFull6, 10}})},
    {"Format6x5", "US 23 20 4c 41 US 23 21 30 2f", 0x21, 6, 5, 1, rows({{kFull6, 5}})},
    {"Format6x6AsListed", "US 23 20 4d 41 US 23 21 30 2f", 0x21, 6, 6, 1, rows({{kFull6, 6}})},
    {"Format6x6AsCoded", "US 23 20 4f 41 US 23 21 30 2f", 0x21, 6, 6, 1, rows({{kFull6, 6}})},
    {"UnknownFormatKeepsThePrevious", "US 23 20 4c 41 US 23 20 50 41 US 23 21 30 2f", 0x21, 6, 5, 1, rows({{kFull6, 5}})},
    {"HeaderWithOptions", "US 23 20 28 20 40 4c 41 US 23 21 30 2f", 0x21, 6, 5, 1, rows({{kFull6, 5}})},
    {"TwoBytesPerRow", "US 23 21 30 60 41 20", 0x21, 12, 10, 1, rows({{0x1002, 1}})},
    {"SecondByteBelow40StartsTheNextRow", "US 23 21 30 7f 2c 7f 7f 20", 0x21, 12, 10, 1,
     rows({{0x007E, 1}, {0, 1}, {kFull12, 1}})},
    {"OneBytePerRowWhenSixWide", "US 23 20 4b 41 US 23 21 30 60 41 20", 0x21, 6, 10, 1,
     rows({{0x0002, 1}, {0x0040, 1}})},
    {"RepeatTheLastRow", "US 23 21 30 7f 7f 23 20", 0x21, 12, 10, 1, rows({{kFull12, 4}})},
    {"RepeatAtTheFirstRowRepeatsZeros", "US 23 21 30 22 7f 7f 20", 0x21, 12, 10, 1,
     rows({{0, 2}, {kFull12, 1}})},
    {"RepeatStopsAtTheLastRow", "US 23 21 30 2d 2a 2a 'x'", 0x21, 12, 10, 1, rows({{kFull12, 10}})},
    {"RemainingRowsOnes", "US 23 21 30 2c 2f", 0x21, 12, 10, 1, rows({{0, 1}, {kFull12, 9}})},
    {"Code2BDoesNothing", "US 23 21 30 2b 2d 20", 0x21, 12, 10, 1, rows({{kFull12, 1}})},
    {"BytesBeforeThePlaneAreSkipped", "US 23 21 41 42 30 2d 2e", 0x21, 12, 10, 1, rows({{kFull12, 10}})},
    {"TwoPlanes6x5", "US 23 20 4c 42 US 23 21 30 2d 2e 31 2c 2e", 0x21, 6, 5, 2, rows({{kFull6, 5}})},
    {"ThreePlanesAreStoredAsThree", "US 23 21 30 2f 31 2f 32 2f", 0x21, 12, 10, 3, rows({{kFull12, 10}})},
    {"PlanesAbove3CountButDropPixels", "US 23 21 30 2f 34 2f", 0x21, 12, 10, 5, rows({{kFull12, 10}})},
    {"CodeStep2For12x10WithTwoBits", "US 23 20 47 42 US 23 21 30 2f 31 20 30 2c 2e", 0x23, 12, 10, 1,
     rows({})},
    {"CodeStep2For6x10WithFourBits", "US 23 20 4b 44 US 23 21 30 2f 30 2d 2e", 0x23, 6, 10, 1,
     rows({{kFull6, 10}})},
    {"CodeStep1Otherwise", "US 23 20 4b 42 US 23 21 30 2f 30 2d 2e", 0x22, 6, 10, 1, rows({{kFull6, 10}})},
    {"ALastCodeReached", "US 23 7e 30 2f 30 2d 2e", 0x7f, 12, 10, 1, rows({{kFull12, 10}})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Drcs, DrcsPattern, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In RealPageFrame, 30 31 2f fills planes 0 and 1 with ones, then 32 20 and 33 20 set planes 2 and
// 3 to zeros. That gives four planes and the mask 0b0011.
struct PlaneGroupCase {
    const char* name;
    const char* bytes;
    // The highest plane named plus one. Naming plane 2 after plane 3 must not bring it back down
    // to 3.
    int planes;
    unsigned full; // bit n: plane n is all ones
};

class DrcsPlaneGroup : public ::testing::TestWithParam<PlaneGroupCase> {};

// Plane bytes that follow one another name one group: the pattern bytes fill all of them.
TEST_P(DrcsPlaneGroup, FillsEveryPlaneOfTheGroup) {
    Terminal t;
    // The common header selects the 6x5 format, which is why the check below expects five rows of
    // six pixels.
    t.push(std::string("US 23 20 4c 44 US 23 21 ") + GetParam().bytes);
    const DrcsCharacter& d = t.p->drcs[0x21];
    EXPECT_EQ(d.planeCount, GetParam().planes);
    for (int plane = 0; plane < kDrcsMaxPlanes; ++plane)
        EXPECT_EQ(d.planes[static_cast<std::size_t>(plane)],
                  rows({{(GetParam().full >> plane & 1) ? kFull6 : 0, 5}}))
            << "plane " << plane;
}

// clang-format off
const PlaneGroupCase kPlaneGroupCases[] = {
    {"RealPageFrame", "30 31 2f 32 20 33 20", 4, 0b0011},
    {"ThreePlanesAtOnce", "30 31 32 33 2f", 4, 0b1111},
    {"HigherPlaneBeforeALowerOneKeepsTheCount", "30 31 33 2f 32 20", 4, 0b1011},
    {"OnePlanePerByteAsBefore", "30 2f 31 20 32 2f 33 20", 4, 0b0101},
    {"AGroupWithoutPlane0ContinuesTheCharacter", "30 2f 31 32 2f 33 20", 4, 0b0111},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Drcs, DrcsPlaneGroup, ::testing::ValuesIn(kPlaneGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drcs, APatternByteLikeAPlaneByteIsAPatternInAGroup) {
    Terminal t; // 0x70 has both bits of a plane byte, but after a plane byte it is pixels
    t.push("US 23 20 4c 44 US 23 21 30 31 70 2e");
    // The low six bits of 0x70 are 110000, and the highest of them is pixel 1. Pixels 1 and 2 give
    // the word 0x0006, and 2e repeats that row down to row 5.
    EXPECT_EQ(t.p->drcs[0x21].planes[1], rows({{0x0006, 5}})); // pixels 1 and 2
}

TEST(Drcs, SecondPlaneGoesIntoPlane1) {
    Terminal t;
    t.push("US 23 20 4c 42 US 23 21 30 2c 2e 31 2d 2e");
    const DrcsCharacter& d = t.p->drcs[0x21];
    EXPECT_EQ(d.planes[0], rows({}));
    EXPECT_EQ(d.planes[1], rows({{kFull6, 5}}));
    // The arguments are plane, row and column; planes count from 0, rows and columns from 1. This
    // is the last pixel of a 6x5 character.
    EXPECT_TRUE(d.pixel(1, 5, 6));
    EXPECT_FALSE(d.pixel(0, 1, 1));
}

TEST(Drcs, PixelColumnsCountFromTheLeft) {
    Terminal t;
    // Each byte carries six pixels, the highest of its low six bits leftmost. 60 sets pixel 1 and
    // 41 sets pixel 12; 20 leaves the other rows zero.
    t.push("US 23 21 30 60 41 20");
    const DrcsCharacter& d = t.p->drcs[0x21];
    for (int column = 1; column <= 12; ++column)
        EXPECT_EQ(d.pixel(0, 1, column), column == 1 || column == 12) << column;
}

TEST(Drcs, CodesBeyondTheTableAreNotStored) {
    Terminal t;
    // Four characters from 0x7e on, with room for two. The other two must still be read as
    // patterns, or they would show up on the screen before the A.
    t.push("US 23 7e 30 2f 30 2f 30 2f 30 2f 'A'");
    DrcsTable expected;
    // Width and height are left at their defaults, which must agree with the 12x10 format used
    // when no header has come.
    DrcsCharacter full;
    full.planeCount = 1;
    full.planes[0] = rows({{kFull12, 10}});
    expected.store(0x7e, full);
    expected.store(0x7f, full);
    // Comparing whole tables also shows that the surplus characters did not land on other codes.
    EXPECT_TRUE(t.p->drcs == expected);
    testing::expectScreen(*t.p, "1,1: char='A'");
}

TEST(Drcs, ALongTransferRunsOnWithoutStoring) {
    std::string bytes = "US 23 21";
    // The codes 0x21 to 0x7f take 95 of the 500 characters; the other 405 are read and dropped.
    for (int i = 0; i < 500; ++i)
        bytes += " 30 2f";
    Terminal t;
    t.push(bytes + " 'A'");
    for (int code = 0x21; code <= 0x7f; ++code)
        EXPECT_TRUE(t.p->drcs.defined(code)) << code;
    // 0x20 would be hit if the code ran over its range or wrapped around.
    EXPECT_FALSE(t.p->drcs.defined(0x20));
    testing::expectScreen(*t.p, "1,1: char='A'");
}

TEST(Drcs, TheTransferEndsAtTheFirstByteThatIsNoPlane) {
    Terminal t;
    t.push("US 23 21 30 2d 2e 'AB'");
    // The byte that ends the transfer is not swallowed: the A is printed as well as the B.
    testing::expectScreen(*t.p, "1,1: char='A'; 2,1: char='B'");
}

TEST(Drcs, UsSharpWithAByteOutsideTheCodesTakesTwoBytes) {
    Terminal t;
    // 7f cannot start a transfer, so only US 23 is consumed and 7f is printed as a character. A
    // transfer that starts lower can still run up to that code, as ALastCodeReached shows.
    t.push("US 23 7f 'A'");
    testing::expectScreen(*t.p, "1,1: char=0x7f; 2,1: char='A'");
    EXPECT_FALSE(t.p->drcs.defined(0x7f));
}

TEST(Drcs, HeaderWith28UndefinesAll) {
    Terminal t;
    // A header without 28 sets the format but keeps the characters already defined.
    t.push("US 23 21 30 2f US 23 20 47 41");
    EXPECT_TRUE(t.p->drcs.defined(0x21));
    t.push("US 23 20 28 20 40 47 41");
    EXPECT_FALSE(t.p->drcs.defined(0x21));
}

TEST(Drcs, FullTerminalResetUndefinesAllAndForgetsTheFormat) {
    Terminal t;
    // Both the format and a character must be set first, or the comparisons with the defaults
    // would prove nothing.
    t.push("US 23 20 4c 42 US 23 21 30 2f");
    fullTerminalReset(*t.p);
    EXPECT_TRUE(t.p->drcs == DrcsTable{});
    EXPECT_EQ(t.p->drcsFormat, DrcsFormat{});
}

} // namespace
} // namespace zentel

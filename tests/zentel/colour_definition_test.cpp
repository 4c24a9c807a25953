// The colour tables: defaults, the colour header, transfers and the colour reset.

#include <gtest/gtest.h>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::Terminal;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{0x77, 0x77, 0x77};
constexpr Rgb kWhite{255, 255, 255};

TEST(ColourTables, Defaults) {
    const Clut clut;
    EXPECT_EQ(clut.colours[0], kBlack);
    EXPECT_EQ(clut.colours[1], kRed);
    EXPECT_EQ(clut.colours[3], (Rgb{255, 255, 0}));
    EXPECT_EQ(clut.colours[4], (Rgb{0, 0, 255}));
    EXPECT_EQ(clut.colours[7], kWhite);
    EXPECT_EQ(clut.colours[8], kBlack);
    EXPECT_EQ(clut.colours[9], (Rgb{0x77, 0, 0}));
    EXPECT_EQ(clut.colours[14], (Rgb{0, 0x77, 0x77}));
    EXPECT_EQ(clut.colours[15], kGrey);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(clut.colours[16 + i], clut.colours[i]);
        EXPECT_EQ(clut.colours[24 + i], clut.colours[i]);
    }
    const Dclut dclut;
    EXPECT_EQ(dclut.entries,
              (std::array<std::uint8_t, 20>{0,  1,  2,  3,  16, 17, 18, 19, 20, 21,
                                            22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
}

struct ClutCase {
    const char* name;
    const char* bytes;
    int index;
    Rgb colour;
};

class ClutTransfer : public ::testing::TestWithParam<ClutCase> {};

TEST_P(ClutTransfer, SetsTheEntry) {
    Terminal t;
    t.push(GetParam().bytes);
    EXPECT_EQ(t.p->clut.colours[GetParam().index], GetParam().colour);
}

// A colour is two bytes 01 R3 G3 B3 R2 G2 B2, 01 R1 G1 B1 R0 G0 B0.
const ClutCase kClutCases[] = {
    {"StartIndex16", "US 26 31 36 64 64", 16, kRed},
    {"FourBitsPerComponent", "US 26 31 36 47 7f", 16, kGrey},
    {"NoDigitsStartAtZero", "US 26 64 64", 0, kRed},
    {"OneDigit", "US 26 35 7f 7f", 5, kWhite},
    {"FurtherPairsFillTheNextEntries", "US 26 31 36 64 64 47 7f 7f 7f", 18, kWhite},
    {"FirstPairIsAlwaysTaken", "US 26 30 21 21", 0, (Rgb{170, 0, 85})},
    {"TransferEndsAtAByteBelow40", "US 26 31 36 64 64 APD 7f 7f", 17, kRed},
    {"IndexAbove31IsIgnored", "US 26 33 31 64 64 7f 7f", 31, kRed},
    {"ResetKeepsEntries0To15", "US 26 30 64 64 US 26 31 36 47 7f US 26 21", 0, kRed},
    {"ResetRestoresEntries16To31", "US 26 30 64 64 US 26 31 36 47 7f US 26 21", 16, kBlack},
    {"HeaderWithOtherValuesMeansClut", "US 26 20 22 20 35 40 US 26 20 US 26 30 64 64", 0, kRed},
};

INSTANTIATE_TEST_SUITE_P(ColourTables, ClutTransfer, ::testing::ValuesIn(kClutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourTables, TransferEndsBeforeAnIncompletePair) {
    Terminal t;
    t.push("US 26 31 36 64 64 7f 20");
    EXPECT_EQ(t.p->clut.colours[17], Clut{}.colours[17]);
    testing::expectScreen(*t.p, "1,1: char=0x7f; 2,1: char=32; cursor 3,1");
}

TEST(ColourTables, IndexesAbove31TouchNothingElse) {
    Terminal t;
    t.push("US 26 39 39 64 64 64 64");
    EXPECT_TRUE(t.p->clut == Clut{});
}

struct DclutCase {
    const char* name;
    const char* bytes;
    std::array<std::uint8_t, 20> entries;
};

class DclutTransfer : public ::testing::TestWithParam<DclutCase> {};

TEST_P(DclutTransfer, SetsTheEntries) {
    Terminal t;
    t.push(GetParam().bytes);
    EXPECT_EQ(t.p->dclut.entries, GetParam().entries);
}

const DclutCase kDclutCases[] = {
    {"FromZero",
     "US 26 20 22 20 35 40 US 26 30 41 42 5f",
     {1, 2, 31, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
    {"IndexAbove19IsIgnored",
     "US 26 20 22 20 35 40 US 26 31 39 41 42",
     {0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 1}},
    // An entry always names a Clut colour, never one beyond the table.
    {"EntriesStayInsideTheClut",
     "US 26 20 22 20 35 40 US 26 30 65 7f",
     {5, 31, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
    {"ResetRestoresTheDclut",
     "US 26 20 22 20 35 40 US 26 30 41 42 US 26 21",
     {0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
};

INSTANTIATE_TEST_SUITE_P(ColourTables, DclutTransfer, ::testing::ValuesIn(kDclutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourTables, DclutTransfersLeaveTheClutAlone) {
    Terminal t;
    t.push("US 26 20 22 20 35 40 US 26 30 41 42 43 44");
    EXPECT_TRUE(t.p->clut == Clut{});
}

TEST(ColourTables, FullTerminalResetRestoresAllColours) {
    Terminal t;
    t.push("US 26 30 64 64 US 26 20 22 20 35 40 US 26 30 41");
    fullTerminalReset(*t.p);
    EXPECT_TRUE(t.p->clut == Clut{});
    EXPECT_TRUE(t.p->dclut == Dclut{});
    EXPECT_FALSE(t.p->colourTransfersToDclut);
}

} // namespace
} // namespace zentel

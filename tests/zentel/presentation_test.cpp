// The screen model's cleared cells and inheritance, the full terminal reset, the cursor mark.

#include <gtest/gtest.h>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::Terminal;

TEST(ScreenModel, ClearedCellsHoldExplicitValuesOnlyInColumn1) {
    const ScreenModel screen;
    for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(screen.attributes(1, row), (AttributeCell{0, 0, 0, 0, 1, 1, 1, 1}));
        EXPECT_EQ(screen.colours(1, row), (ColourCell{0, 8, 7}));
        for (int column = 2; column <= kColumns; ++column) {
            EXPECT_EQ(screen.attributes(column, row), (AttributeCell{0, 4, 0, 0, 2, 1, 2, 2}));
            EXPECT_EQ(screen.colours(column, row), (ColourCell{32, 32, 32}));
            EXPECT_EQ(screen.chars(column, row), (CharCell{0x20, 0}));
        }
        EXPECT_FALSE(screen.rowDirty(row));
    }
    EXPECT_FALSE(screen.anyDirty());
}

TEST(ScreenModel, EffectiveValuesComeFromTheLeft) {
    ScreenModel screen;
    screen.colours(10, 3).foreground = 2;
    screen.attributes(12, 3).size = size::kDoubleHeight;
    screen.attributes(12, 3).flashMode = 1;
    EXPECT_EQ(screen.effective(CellByte::Foreground, 9, 3), 7);
    EXPECT_EQ(screen.effective(CellByte::Foreground, 40, 3), 2);
    EXPECT_EQ(screen.effective(CellByte::Foreground, 40, 4), 7);
    EXPECT_EQ(screen.effective(CellByte::Size, 11, 3), 0);
    EXPECT_EQ(screen.effective(CellByte::Size, 13, 3), 1);
    // Flash has no marker: its byte is its own.
    EXPECT_EQ(screen.effective(CellByte::FlashMode, 13, 3), 0);
    EXPECT_FALSE(screen.holdsExplicit(CellByte::Size, 13, 3));
}

TEST(ScreenModel, MarkingARowSetsTheAnyDirtyFlag) {
    ScreenModel screen;
    screen.markRowDirty(7);
    EXPECT_TRUE(screen.rowDirty(7));
    EXPECT_FALSE(screen.rowDirty(8));
    EXPECT_TRUE(screen.anyDirty());
    screen.clearRowDirty(7);
    screen.clearAnyDirty();
    EXPECT_FALSE(screen.anyDirty());
}

TEST(Presentation, StartsAsTheLibraryStarts) {
    const Presentation p;
    EXPECT_EQ(p.state.cursor, (Position{1, 1}));
    EXPECT_FALSE(p.state.cursorVisible());
    EXPECT_EQ(p.state.gl, 0);
    EXPECT_EQ(p.state.gr, 0);
    EXPECT_EQ(p.state.savedGl, 0);
    EXPECT_EQ(p.state.drcsSets, 0);
    EXPECT_EQ(p.state.mode, AttributeMode::Serial);
    EXPECT_EQ(p.state.window, DisplayWindow{});
}

TEST(Presentation, FullTerminalResetClearsAllButTheInvokedSets) {
    Terminal t;
    t.push("ESC 23 20 54 ESC 22 41 CSI 32 40 ESC 7C LS1 ESC 29 20 40 CON US 2D 42 71 "
           "US 26 30 64 64 US 23 21 30 2f 'Text'");
    t.p->switches = DisplaySwitches{false, false, false, true};
    t.p->state.blinkPhase = 3;
    fullTerminalReset(*t.p);
    const Presentation& p = *t.p;

    testing::expectScreen(p, "1-40,1-24: char=32 rowBg=0 fg=7; cursor 1,1; visible 0,0");
    EXPECT_EQ(p.switches, DisplaySwitches{});
    EXPECT_EQ(p.state.fullScreenColour, 0);
    EXPECT_EQ(p.state.window, DisplayWindow{});
    EXPECT_EQ(p.state.colourTable, 0);
    // The parallel attributes are reset before the colour table becomes 0.
    EXPECT_EQ(p.state.parallel.foreground, 2 * 8 + 7);
    EXPECT_EQ(p.state.designation, (std::array<std::uint8_t, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p.state.drcsSets, 0);
    EXPECT_EQ(p.state.blinkPhase, 0);
    EXPECT_TRUE(p.clut == Clut{});
    EXPECT_TRUE(p.drcs == DrcsTable{});
    // Left as they were:
    EXPECT_EQ(p.state.gl, 1);
    EXPECT_EQ(p.state.gr, 3);
    EXPECT_EQ(p.state.mode, AttributeMode::Parallel);
}

TEST(Presentation, ResetsTakeTheParallelColourFromTheTableBeforeItIsCleared) {
    Terminal t;
    t.push("CSI 31 40 CS");
    EXPECT_EQ(t.p->state.parallel.foreground, 15);
    EXPECT_EQ(t.p->state.colourTable, 0);
    Terminal u;
    u.push("CSI 32 40 US 2F 41");
    EXPECT_EQ(u.p->state.parallel.foreground, 7);
}

TEST(Presentation, CursorMarkFollowsTheVisibleCursor) {
    Terminal t;
    t.push("US 45 45 CON");
    EXPECT_EQ(t.p->state.cursorMark, (Position{5, 5}));
    for (int row = 1; row <= kRows; ++row)
        t.p->screen.clearRowDirty(row);
    t.push("US 47 41");
    EXPECT_EQ(t.p->state.cursorMark, (Position{1, 7}));
    EXPECT_TRUE(t.p->screen.rowDirty(5));
    EXPECT_TRUE(t.p->screen.rowDirty(7));
    t.push("COF");
    EXPECT_EQ(t.p->state.cursorMark, Position{});
}

TEST(Presentation, CursorMarkIsNoneOffTheScreen) {
    Terminal t;
    t.push("US 2F 40 40 CON");
    EXPECT_EQ(t.p->state.visibleCursor, (Position{1, 0}));
    EXPECT_EQ(t.p->state.cursorMark, Position{});
}

TEST(Presentation, SeveralTerminalsAreIndependent) {
    Terminal a;
    Terminal b;
    a.push("ESC 22 41 'A'");
    b.push("US 41 45 'B'");
    testing::expectScreen(*a.p, "1,1: char='A'; 5,1: char=32; mode parallel");
    testing::expectScreen(*b.p, "1,1: char=32; 5,1: char='B'; mode serial");
}

} // namespace
} // namespace zentel

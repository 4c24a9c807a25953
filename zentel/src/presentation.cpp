// Clearing the screen and the resets.

#include "zentel/presentation.h"

#include <algorithm>
#include <array>

#include "terminal_ops.h"

namespace zentel::ops {

void clearCells(Presentation& p, bool fromFullScreen) {
    std::array<std::uint8_t, kRows> backgrounds{};
    for (int row = 1; row <= kRows; ++row)
        backgrounds[row - 1] =
            fromFullScreen ? p.state.fullScreenColour : p.screen.colours(1, row).rowBackground;
    p.screen.clearAll(backgrounds);
    p.state.pendingDiacritic = 0;
    p.state.cursor = Position{1, 1};
    invalidateGlyphs(p);
}

void clearScreen(Presentation& p) {
    clearCells(p, false);
    setVisibleCursor(p, Position{});
    resetParallel(p);
    p.state.colourTable = 0;
    if (p.state.savedGl != kNone)
        p.state.gl = p.state.savedGl;
    drawNow(p);
}

void cancelRow(Presentation& p) {
    const Position c = p.state.cursor;
    if (c.row < 1 || c.row > kRows)
        return;
    for (int column = std::max(c.column + 1, 2); column <= kColumns; ++column)
        p.screen.clearCell(column, c.row, kInheritColour);
    p.screen.markRowDirty(c.row);
}

} // namespace zentel::ops

namespace zentel {

void fullTerminalReset(Presentation& p) {
    p.switches = DisplaySwitches{};
    p.clut = Clut{};
    p.dclut = Dclut{};
    p.drcs.reset();
    p.drcsFormat = DrcsFormat{};
    p.colourTransfersToDclut = false;

    TerminalState& s = p.state;
    s.fullScreenColour = 0;
    ops::clearCells(p, true);
    ops::setVisibleCursor(p, Position{});

    ops::resetParallel(p);
    s.designation = {0, 1, 2, 3, 4};
    s.drcsSets = 0;
    s.window = DisplayWindow{};
    s.colourTable = 0;
    s.blinkPhase = 0;
    ops::invalidateGlyphs(p);
}

void resetColours(Presentation& p) {
    const Clut defaults;
    for (int i = 16; i < kClutSize; ++i)
        p.clut.colours[i] = defaults.colours[i];
    p.dclut = Dclut{};
    ops::invalidateGlyphs(p);
}

void resetDrcs(Presentation& p) {
    p.drcs.reset();
    ops::invalidateGlyphs(p);
}

} // namespace zentel

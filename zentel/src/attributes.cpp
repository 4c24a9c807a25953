// Serial and parallel attributes written into the cells.

#include "terminal_ops.h"

namespace zentel::ops {
namespace {

bool isWide(std::uint8_t sizeValue) {
    return sizeValue == size::kDoubleWidth || sizeValue == size::kDoubleSize;
}

} // namespace

void resetParallel(Presentation& p) {
    ParallelAttributes& a = p.state.parallel;
    a = ParallelAttributes{};
    a.foreground = p.state.colourNumber(7);
}

void resetSets(Presentation& p) {
    TerminalState& s = p.state;
    s.designation = {0, 1, 2, 3, 4};
    s.gl = 0;
    s.gr = 2;
    s.savedGl = kNone;
    s.drcsSet = kNone;
    invalidateGlyphs(p);
}

// A parallel attribute affects one character: the value found after the cell is
// re-established behind it. A serial attribute runs on to the next explicit value.
void writeAttribute(Presentation& p, CellByte which, std::uint8_t value, int column, int row) {
    if (!ScreenModel::onScreen(column, row) || value == inheritMarker(which))
        return;
    ScreenModel& screen = p.screen;
    screen.markRowDirty(row);

    const int span = which == CellByte::Size && isWide(value) ? 2 : 1;
    std::uint8_t after = screen.effective(which, column, row);
    if (column < kColumns && screen.holdsExplicit(which, column + 1, row))
        after = screen.byte(which, column + 1, row);
    if (span == 2 && column + 2 <= kColumns && screen.holdsExplicit(which, column + 2, row))
        after = screen.byte(which, column + 2, row);

    screen.byte(which, column, row) = value;
    if (p.state.mode != AttributeMode::Parallel || value == after)
        return;
    if (column < kColumns)
        screen.byte(which, column + 1, row) = after;
    if (span == 2 && column + 2 <= kColumns)
        screen.byte(which, column + 2, row) = after;
}

void writeAtCursor(Presentation& p, CellByte which, std::uint8_t value) {
    writeAttribute(p, which, value, p.state.cursor.column, p.state.cursor.row);
}

void writeFullRow(Presentation& p, CellByte which, std::uint8_t value, int row) {
    if (row < 1 || row > kRows)
        return;
    const int marker = inheritMarker(which);
    p.screen.byte(which, 1, row) = value;
    for (int column = 2; column <= kColumns; ++column)
        p.screen.byte(which, column, row) = static_cast<std::uint8_t>(marker);
    p.screen.markRowDirty(row);
}

void writeCharacter(Presentation& p, int byte) {
    TerminalState& s = p.state;
    const int column = s.cursor.column;
    if (!ScreenModel::onScreen(column, s.cursor.row))
        return;
    const bool parallel = s.mode == AttributeMode::Parallel;
    // The cursor stands on the lower half of a double-height character.
    int row = s.cursor.row;
    if (parallel &&
        (s.parallel.size == size::kDoubleHeight || s.parallel.size == size::kDoubleSize))
        row = row > 1 ? row - 1 : 1;
    p.screen.markRowDirty(row);
    p.screen.markRowDirty(s.cursor.row);

    s.lastChar = byte;
    s.lastSs2 = s.ss2;
    s.lastSs3 = s.ss3;

    int set = s.gl;
    int code = byte;
    if (code >= 0x80) {
        set = s.gr;
        code -= 0x80;
    } else if (s.ss2) {
        set = 2;
        s.ss2 = false;
    } else if (s.ss3) {
        set = 3;
        s.ss3 = false;
    }
    const std::uint8_t mode = set == s.drcsSet ? set_mode::kDrcs : s.designation[set];
    if (code < 0x20)
        code = 0x3F;

    p.screen.attributes(column, row).setMode = mode;
    p.screen.chars(column, row) = CharCell{static_cast<std::uint8_t>(code), s.pendingDiacritic};
    s.pendingDiacritic = 0;

    if (parallel) {
        const ParallelAttributes a = s.parallel;
        writeAttribute(p, CellByte::CharBackground, a.background, column, row);
        writeAttribute(p, CellByte::Foreground, a.foreground, column, row);
        writeAttribute(p, CellByte::Size, a.size, column, row);
        writeAttribute(p, CellByte::Lining, a.lining, column, row);
        writeAttribute(p, CellByte::Conceal, a.conceal, column, row);
        writeAttribute(p, CellByte::Polarity, a.polarity, column, row);
    }

    // A non-spacing accent waits for the character it goes with.
    if (mode == set_mode::kSupplementary && code >= 0x40 && code <= 0x4F) {
        s.pendingDiacritic = code == 0x4C ? 0 : static_cast<std::uint8_t>(code & 0x0F);
        return;
    }

    std::uint8_t sizeValue = p.screen.effective(CellByte::Size, column, row);
    if (column == kColumns)
        sizeValue &= size::kDoubleHeight; // drawn one cell wide there
    moveRight(p);
    if (isWide(sizeValue))
        moveRight(p);
}

} // namespace zentel::ops

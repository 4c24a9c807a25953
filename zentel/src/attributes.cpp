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
    // A cell written after the reset shows the row's colour, not the background it had.
    a.background = kTransparent;
}

void resetSets(Presentation& p) {
    TerminalState& s = p.state;
    s.designation = {0, 1, 2, 3, 4};
    s.gl = 0;
    s.gr = 2;
    s.savedGl = kNone;
    s.drcsSets = 0;
    invalidateGlyphs(p);
}

namespace {

// A parallel attribute affects one character: the value found after the cell is
// re-established behind it. A serial attribute runs on to the next explicit value.
// The caller has checked the position and marked the row dirty.
template <CellByte which>
void put(ScreenModel& screen, std::uint8_t value, int column, int row, bool parallel) {
    if (value == inheritMarker(which))
        return;
    const RowBytes<std::uint8_t> bytes = screen.row(which, row);

    const bool wide = which == CellByte::Size && isWide(value);
    std::uint8_t after = bytes.effective(column);
    if (column < kColumns && bytes.holdsExplicit(column + 1))
        after = bytes[column + 1];
    if (wide && column + 2 <= kColumns && bytes.holdsExplicit(column + 2))
        after = bytes[column + 2];

    bytes[column] = value;
    if (!parallel || value == after)
        return;
    if (column < kColumns)
        bytes[column + 1] = after;
    if (wide && column + 2 <= kColumns)
        bytes[column + 2] = after;
}

} // namespace

void writeAttribute(Presentation& p, CellByte which, std::uint8_t value, int column, int row) {
    if (!ScreenModel::onScreen(column, row) || value == inheritMarker(which))
        return;
    p.screen.markRowDirty(row);
    const bool parallel = p.state.mode == AttributeMode::Parallel;
    ScreenModel& screen = p.screen;
    switch (which) {
    case CellByte::RowBackground:
        return put<CellByte::RowBackground>(screen, value, column, row, parallel);
    case CellByte::CharBackground:
        return put<CellByte::CharBackground>(screen, value, column, row, parallel);
    case CellByte::Foreground:
        return put<CellByte::Foreground>(screen, value, column, row, parallel);
    case CellByte::SetMode:
        return put<CellByte::SetMode>(screen, value, column, row, parallel);
    case CellByte::Size:
        return put<CellByte::Size>(screen, value, column, row, parallel);
    case CellByte::FlashMode:
        return put<CellByte::FlashMode>(screen, value, column, row, parallel);
    case CellByte::FlashRate:
        return put<CellByte::FlashRate>(screen, value, column, row, parallel);
    case CellByte::Lining:
        return put<CellByte::Lining>(screen, value, column, row, parallel);
    case CellByte::Protect:
        return put<CellByte::Protect>(screen, value, column, row, parallel);
    case CellByte::Polarity:
        return put<CellByte::Polarity>(screen, value, column, row, parallel);
    case CellByte::Conceal:
        return put<CellByte::Conceal>(screen, value, column, row, parallel);
    }
}

void writeAtCursor(Presentation& p, CellByte which, std::uint8_t value) {
    writeAttribute(p, which, value, p.state.cursor.column, p.state.cursor.row);
}

void writeFullRow(Presentation& p, CellByte which, std::uint8_t value, int row) {
    if (row < 1 || row > kRows)
        return;
    const RowBytes<std::uint8_t> bytes = p.screen.row(which, row);
    bytes[1] = value;
    for (int column = 2; column <= kColumns; ++column)
        bytes[column] = static_cast<std::uint8_t>(bytes.marker());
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

    // A pending single shift takes a byte of either half (real pages send SS2 0xFB for
    // the sharp s) and ends with it.
    int set = byte >= 0x80 ? s.gr : s.gl;
    int code = byte & 0x7F;
    if (s.ss2 || s.ss3) {
        set = s.ss2 ? 2 : 3;
        s.ss2 = s.ss3 = false;
    }
    const std::uint8_t mode =
        set < 4 && (s.drcsSets >> set & 1) ? set_mode::kDrcs : s.designation[set];
    if (code < 0x20)
        code = 0x3F;

    p.screen.attributes(column, row).setMode = mode;
    p.screen.chars(column, row) = CharCell{static_cast<std::uint8_t>(code), s.pendingDiacritic};
    s.pendingDiacritic = 0;

    if (parallel) {
        const ParallelAttributes a = s.parallel;
        ScreenModel& screen = p.screen;
        put<CellByte::CharBackground>(screen, a.background, column, row, true);
        put<CellByte::Foreground>(screen, a.foreground, column, row, true);
        put<CellByte::Size>(screen, a.size, column, row, true);
        put<CellByte::Lining>(screen, a.lining, column, row, true);
        put<CellByte::Conceal>(screen, a.conceal, column, row, true);
        put<CellByte::Polarity>(screen, a.polarity, column, row, true);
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

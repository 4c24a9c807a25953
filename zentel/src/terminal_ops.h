#pragma once
// The operations the page decoder's codes are made of, on a Presentation.

#include <cstdint>

#include "zentel/presentation.h"

namespace zentel::ops {

// Cursor movement inside the display window, with wrap; the visible cursor follows.
void moveRight(Presentation& p);
void moveLeft(Presentation& p);
void moveDown(Presentation& p);
void moveUp(Presentation& p);
void moveTo(Presentation& p, Position position);
// After the cursor moved: the visible cursor follows it while it is on.
void cursorMoved(Presentation& p);
void setVisibleCursor(Presentation& p, Position position);

// Draws the dirty rows when the cursor has changed rows since the last check.
void renderCheck(Presentation& p);
void drawNow(Presentation& p);
void invalidateGlyphs(Presentation& p);

void resetParallel(Presentation& p);
// SetDesignation, GL, GR, saved GL and the DRCS set as after a reset sequence.
void resetSets(Presentation& p);

// The attribute-writing rule for one cell (skipped off the screen).
void writeAttribute(Presentation& p, CellByte which, std::uint8_t value, int column, int row);
void writeAtCursor(Presentation& p, CellByte which, std::uint8_t value);
// Column 1 gets the value, columns 2-40 the inheritance marker.
void writeFullRow(Presentation& p, CellByte which, std::uint8_t value, int row);

// Character output of a byte 0x00-0xFF with the current GL, GR and single shifts.
void writeCharacter(Presentation& p, int byte);

// Clears every cell; the row backgrounds of column 1 become the full-screen colour when
// `fromFullScreen`, else each row keeps its own. Cursor to 1,1.
void clearCells(Presentation& p, bool fromFullScreen);
// CS: clearCells plus cursor off, parallel reset, colour table 0, GL restored, draw.
void clearScreen(Presentation& p);
// CAN: clears the cursor row after the cursor.
void cancelRow(Presentation& p);

} // namespace zentel::ops

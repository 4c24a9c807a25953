#pragma once
// Text read back from the screen: the link under a cell, and the page text of a row.
// Both return Windows-1252 bytes, at most 40 of them; positions off the screen give "".

#include <cstdint>
#include <string>

#include "zentel/drcs_table.h"
#include "zentel/screen_model.h"

namespace zentel {

// What a click on the cell sends: a page number shown as *nnn# (digits in the text set)
// with the initiator 0x13 and the terminator 0x1C around the digits the page shows with
// it, "*#" as 0x13 0x1C, a lone "#" as 0x1C; else "".
std::string stringAt(const ScreenModel& screen, int column, int row);

// The text of `count` cells from the given one on. Text cells and serial-mosaic capitals
// give their character (A O U a o u with diaeresis as Windows-1252 umlauts), the G2 sharp s
// gives 0xDF, a defined DRCS the high byte of `replacements`, any other cell the low byte.
// Empty when the first or the last cell lies off the screen.
std::string stringFromScreenFilter(const ScreenModel& screen, const DrcsTable& drcs, int column,
                                   int row, int count, std::uint16_t replacements);

} // namespace zentel

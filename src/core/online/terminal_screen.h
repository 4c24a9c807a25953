#pragma once
// What the speed dial and the page commands need of the open terminal: the text of the page
// on the screen, as the terminal library gives it.

#include <string>

namespace domora {

class TerminalScreen {
public:
    virtual ~TerminalScreen() = default;
    // `count` cells of a row (1-24) from a column (1-40) on, Windows-1252; DRCS cells become
    // the high byte of `replacements`, other cells that are no text its low byte. Empty when
    // the cells leave the screen.
    virtual std::string filteredText(int column, int row, int count, int reserved,
                                     int replacements) const = 0;
    // The same with blanks for both kinds of cell.
    std::string screenText(int column, int row, int count) const {
        return filteredText(column, row, count, 0, 0x2020);
    }
};

} // namespace domora

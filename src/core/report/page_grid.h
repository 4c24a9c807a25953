#pragma once
// The page as the reports see it: a grid of character cells of the selected font, rules
// between cells, pages that end with a footer. A report knows nothing of the device.

#include <cstdint>
#include <string_view>

#include "core/report/page_device.h"

namespace domora {

class PageGrid {
public:
    virtual ~PageGrid() = default;

    // A document is open; output is dropped while it is not.
    virtual bool printing() const = 0;
    virtual int linesPerPage() const = 0;
    virtual int charsPerLine() const = 0;
    // rnd(mm millimetres / charWidth): a margin in columns of the selected font.
    virtual int columnsOf(int millimetres) const = 0;

    // Selects one of the four fonts; the grid follows its cell.
    virtual void selectFont(PrintFont font) = 0;
    void selectNormalFont() { selectFont(PrintFont::Normal); }
    void selectBoldFont() { selectFont(PrintFont::Bold); }

    // UTF-8 text from the cell (col, row) on, replacing what its cells held.
    virtual void printText(int col, int row, std::string_view text) = 0;
    // An integer right-justified in `width` cells, blank-padded; wider values take more.
    void printNumber(int col, int row, int width, std::int32_t value);
    // In cells: col1 < 0 is the left margin (2 mm), col2 = 0 the right margin (2 mm from the
    // right edge); rows <= 0 a horizontal line along the top of `row`, else a rectangle
    // `rows` rows high.
    virtual void printRule(int col1, int row, int col2, int rows) = 0;
    // A picture scaled into a rectangle of device pixels (see the state's geometry).
    virtual void printPicture(int x, int y, int width, int height, const PixelPicture& picture) = 0;
    // Ends the page (with its footer); false when the job failed or was cancelled.
    virtual bool newPage() = 0;
};

} // namespace domora

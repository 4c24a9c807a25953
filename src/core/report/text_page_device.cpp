/*
 * Renders a print job into grids of characters by dividing pixel positions by the cell of the
 * normal font. createFonts has to run first, since it sets both that divisor and the size of the
 * grid. Pages are made lazily: a break only marks the next one as pending, so a job that ends
 * right after its last break leaves no blank page behind. Cells hold Windows-1252, one byte per
 * character, and become UTF-8 only when the pages are read out.
 */
#include "core/report/text_page_device.h"

#include <algorithm>

#include "core/base/rounding.h"
#include "core/base/text_1252.h"

namespace domora {
namespace {

// The report face: 2048 units per em, ascent 1705 and descent 615 (a cell of 2320 units),
// every character 1229 units wide.
constexpr int kCellUnits = 2320;
constexpr int kAdvanceUnits = 1229;

bool isRule(char c) {
    return c == '-' || c == '|' || c == '+';
}

} // namespace

// For a height of 47 the width is 47 * 1229 / 2320 = 24.9, rounded to 25.
CellMetrics reportFaceCell(int cellHeight) {
    return {cellHeight,
            static_cast<int>(divideHalfEven(std::int64_t(cellHeight) * kAdvanceUnits, kCellUnits))};
}

DeviceCaps a4At300Dpi() {
    DeviceCaps caps;
    caps.horzSizeMm = 210;
    caps.vertSizeMm = 297;
    caps.horzRes = 2480;
    caps.vertRes = 3508;
    caps.logPixelsX = caps.logPixelsY = 300;
    return caps;
}

// The grid follows the normal font alone. Large text is placed by its own bigger cell but still
// fills one normal cell per character.
void TextPageDevice::createFonts(int cellHeight) {
    normal_ = reportFaceCell(cellHeight);
    large_ = reportFaceCell(2 * cellHeight);
    rows_ = normal_.lineHeight > 0 ? caps_.vertRes / normal_.lineHeight : 0;
    columns_ = normal_.charWidth > 0 ? caps_.horzRes / normal_.charWidth : 0;
}

CellMetrics TextPageDevice::selectFont(PrintFont font) {
    return font == PrintFont::LargeBold ? large_ : normal_;
}

CellMetrics TextPageDevice::selectDefaultFont() {
    return normal_;
}

bool TextPageDevice::startDocument(std::string_view) {
    pages_.clear();
    pagePending_ = true;
    // Refuses the document when the fonts have not been made or the sheet is smaller than one
    // cell.
    return rows_ > 0 && columns_ > 0;
}

bool TextPageDevice::newFrame() {
    page(); // a page break ejects a page even when nothing was drawn on it
    pagePending_ = true;
    return true;
}

bool TextPageDevice::endDocument() {
    return true;
}

void TextPageDevice::abortDocument() {
    pages_.clear();
    pagePending_ = true;
}

std::vector<std::string>& TextPageDevice::page() {
    // pagePending_ must be true whenever pages_ is empty, or back() below would have no element;
    // whoever clears pages_ sets it too. The returned reference lasts only until another page is
    // added or the pages are cleared.
    if (pagePending_) {
        pages_.emplace_back(std::size_t(rows_), std::string(std::size_t(columns_), ' '));
        pagePending_ = false;
    }
    return pages_.back();
}

void TextPageDevice::put(int col, int row, char c, bool rule) {
    if (col < 0 || col >= columns_ || row < 0 || row >= rows_)
        return;
    char& cell = page()[std::size_t(row)][std::size_t(col)];
    // Text overwrites what is there, while a rule fills blanks and leaves text alone. Where '-'
    // meets '|' the cell becomes '+', and a '+' stays one.
    if (!rule)
        cell = c;
    else if (cell == ' ')
        cell = c;
    else if (isRule(cell) && cell != c)
        cell = '+';
}

void TextPageDevice::drawText(int x, int y, std::string_view text) {
    // Converted first so that an umlaut, two bytes in UTF-8, takes a single column.
    const std::string cells = cp1252FromUtf8(text);
    const int col = x / normal_.charWidth, row = y / normal_.lineHeight;
    // Opens the page even if the text is empty or falls wholly outside the grid.
    page();
    for (std::size_t i = 0; i < cells.size(); ++i)
        put(col + int(i), row, cells[i], false);
}

void TextPageDevice::drawTextRightAligned(int x, int y, std::string_view text) {
    const int length = int(cp1252FromUtf8(text).size());
    drawText(x - length * normal_.charWidth, y, text);
}

void TextPageDevice::drawLine(int x1, int y1, int x2, int y2, int) {
    const int c1 = x1 / normal_.charWidth, c2 = x2 / normal_.charWidth;
    const int r1 = y1 / normal_.lineHeight, r2 = y2 / normal_.lineHeight;
    page();
    // Direction is decided in cells, not pixels: ends within the same row give a horizontal rule,
    // otherwise a vertical one is drawn in the column of x1.
    if (r1 == r2) {
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
            put(c, r1, '-', true);
    } else {
        for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
            put(c1, r, '|', true);
    }
}

void TextPageDevice::drawRect(int x1, int y1, int x2, int y2, int pen) {
    drawLine(x1, y1, x2, y1, pen);
    drawLine(x1, y2, x2, y2, pen);
    // The sides run over the ends of the horizontal edges, which turns the corners into '+'.
    drawLine(x1, y1, x1, y2, pen);
    drawLine(x2, y1, x2, y2, pen);
}

void TextPageDevice::drawFooter(int, int, int, int, int, int textRight, int textTop,
                                std::string_view text) {
    // Where the paper has it: right-aligned at the footer's text position.
    drawTextRightAligned(textRight, textTop, text);
}

std::vector<std::vector<std::string>> TextPageDevice::pages() const {
    std::vector<std::vector<std::string>> out;
    out.reserve(pages_.size());
    for (const std::vector<std::string>& p : pages_) {
        std::vector<std::string>& lines = out.emplace_back();
        lines.reserve(p.size());
        for (const std::string& row : p) {
            // npos means a blank row, which becomes an empty line so that the row count is kept.
            const std::size_t end = row.find_last_not_of(' ');
            lines.push_back(utf8From1252(end == std::string::npos ? std::string_view()
                                                                  : std::string_view(row).substr(0, end + 1)));
        }
    }
    return out;
}

std::string TextPageDevice::text() const {
    std::string out;
    bool first = true;
    for (const std::vector<std::string>& p : pages()) {
        if (!first)
            out += "\f\n";
        first = false;
        for (const std::string& line : p) {
            out += line;
            out += '\n';
        }
    }
    return out;
}

} // namespace domora

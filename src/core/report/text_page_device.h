#pragma once
// A print device that keeps every page as its grid of characters: an A4 page at 300 dpi with
// the report font (99 columns by 74 rows), for tests and the command line. Rules become
// '-', '|' and '+' in cells that no text holds; the footer is its text "Seite: N", right-aligned
// where the paper has it, without its frame; pictures are left out.

#include <string>
#include <vector>

#include "core/report/page_device.h"

namespace domora {

// The cell of the report face (Courier New, or the metric-compatible Liberation Mono) at a
// cell height in pixels: the height itself (no external leading) and the average character
// width, 1229/2320 of the cell height.
CellMetrics reportFaceCell(int cellHeight);

// An A4 page at 300 dpi, the whole sheet printable.
DeviceCaps a4At300Dpi();

class TextPageDevice : public PageDevice {
public:
    explicit TextPageDevice(DeviceCaps caps = a4At300Dpi()) : caps_(caps) {}

    DeviceCaps caps() const override { return caps_; }
    void createFonts(int cellHeight) override;
    CellMetrics selectFont(PrintFont font) override;
    CellMetrics selectDefaultFont() override;
    void deleteFonts() override {}
    bool startDocument(std::string_view name) override;
    bool newFrame() override;
    bool endDocument() override;
    void abortDocument() override;
    void drawText(int x, int y, std::string_view text) override;
    void drawTextRightAligned(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawRect(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawFooter(int x1, int y1, int x2, int y2, int penWidth, int textRight, int textTop,
                    std::string_view text) override;
    void drawPicture(int, int, int, int, const PixelPicture&) override {}

    // The finished pages (after endDocument), each as its rows in UTF-8, trailing blanks cut.
    std::vector<std::vector<std::string>> pages() const;
    // Every page, one line per row, the pages separated by a line holding only a form feed.
    std::string text() const;
    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    // The page being drawn (Windows-1252 cells), made on the first drawing after a break.
    std::vector<std::string>& page();
    void put(int col, int row, char c, bool rule);

    DeviceCaps caps_;
    CellMetrics normal_;
    CellMetrics large_;
    int rows_ = 0;
    int columns_ = 0;
    bool pagePending_ = true;
    std::vector<std::vector<std::string>> pages_; // Windows-1252, each row `columns_` wide
};

} // namespace domora

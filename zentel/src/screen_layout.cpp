#include "zentel/screen_layout.h"

#include "zentel/screen_model.h"
#include "zentel/videotex_fonts.h"

namespace zentel {

LayoutChoice chooseLayout(int clientWidth, int clientHeight) {
    const int a = (clientWidth - 10) / kColumns;
    const int b = (clientHeight - 10) / kRows;
    // Largest first: the first size whose cell fits both ways.
    int pick = 0;
    for (int i = static_cast<int>(kFontCellSizes.size()) - 1; i > 0; --i) {
        const CellSize s = kFontCellSizes[static_cast<std::size_t>(i)];
        if (a >= s.width && b >= s.height) {
            pick = i;
            break;
        }
    }
    const CellSize cell = kFontCellSizes[static_cast<std::size_t>(pick)];
    LayoutChoice choice;
    choice.layout.cellWidth = cell.width;
    choice.layout.cellHeight = cell.height;
    choice.layout.fontPair = pick * 2;
    choice.clientWidth = clientWidth;
    choice.clientHeight = clientHeight;
    choice.layout.leftMargin = (clientWidth - kColumns * cell.width) / 2;
    if (choice.layout.leftMargin > cell.width) {
        choice.layout.leftMargin = cell.width;
        choice.clientWidth = (kColumns + 2) * cell.width;
    }
    choice.layout.topMargin = (clientHeight - kRows * cell.height) / 2;
    if (choice.layout.topMargin > cell.height) {
        choice.layout.topMargin = cell.height;
        choice.clientHeight = (kRows + 2) * cell.height;
    }
    return choice;
}

} // namespace zentel

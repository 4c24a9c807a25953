#pragma once
// What a table view paints, as plain figures in the view's pixels: filled boxes, texts,
// lines and value cells. The painters draw these and nothing else, so that every figure a
// view shows comes from the functions that make the sheet.

#include <cstdint>
#include <string>
#include <vector>

namespace domora {

enum class Ink : std::uint8_t { Black, Blue, Red, Green };
enum class Fill : std::uint8_t { White, LightGrey };

// A rectangle with a black frame, filled.
struct SheetBox {
    int x, y, width, height;
    Fill fill;
};

// A text whose top left corner is at (x, y).
struct SheetText {
    int x, y;
    Ink ink;
    std::string text;
};

// A horizontal line from x1 to x2.
struct SheetLine {
    int x1, x2, y;
};

// A framed, filled value cell; its text is right-aligned to x + the column step.
struct SheetCell {
    int x, y;
    Fill fill;
    Ink ink;
    std::string text;
};

struct Sheet {
    std::vector<SheetBox> boxes;
    std::vector<SheetText> texts;
    std::vector<SheetLine> lines;
    // Painted last, over the labels, in this order.
    std::vector<SheetCell> cells;
};

// Value cells are this large; columns are kColumnStep apart, so that neighbours overlap by
// their frames.
inline constexpr int kCellWidth = 75;
inline constexpr int kCellHeight = 17;
inline constexpr int kColumnStep = 72;
inline constexpr int kSheetColumns = 6;

// The top of table row r.
constexpr int sheetRowY(int r) {
    return 17 * r + 20;
}

} // namespace domora

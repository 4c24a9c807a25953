#include "zentel/screen_model.h"

#include <utility>

namespace zentel {

ScreenModel::ScreenModel() {
    clearAll({});
    dirty_.fill(false);
    anyDirty_ = false;
}

CellView ScreenModel::effectiveCell(int column, int row) const {
    const CharCell& c = chars(column, row);
    return CellView{
        c.code,
        c.diacritic,
        effective(CellByte::SetMode, column, row),
        effective(CellByte::Size, column, row),
        effective(CellByte::FlashMode, column, row),
        effective(CellByte::FlashRate, column, row),
        effective(CellByte::Lining, column, row),
        effective(CellByte::Protect, column, row),
        effective(CellByte::Polarity, column, row),
        effective(CellByte::Conceal, column, row),
        effective(CellByte::RowBackground, column, row),
        effective(CellByte::CharBackground, column, row),
        effective(CellByte::Foreground, column, row),
    };
}

void ScreenModel::clearCell(int column, int row, std::uint8_t rowBackground) {
    const int i = index(column, row);
    chars_[i] = CharCell{};
    if (column == 1) {
        colours_[i] = ColourCell{rowBackground, kTransparent, 7};
        attributes_[i] = AttributeCell{set_mode::kText, size::kNormal, 0, 0, 1, 1, 1, 1};
    } else {
        colours_[i] = ColourCell{};
        attributes_[i] = AttributeCell{};
    }
    markRowDirty(row);
}

void ScreenModel::clearAll(const std::array<std::uint8_t, kRows>& rowBackgrounds) {
    // Column 1 is the first kRows cells of each plane.
    chars_.fill(CharCell{});
    colours_.fill(ColourCell{});
    attributes_.fill(AttributeCell{});
    for (int row = 1; row <= kRows; ++row) {
        colours_[row - 1] = ColourCell{rowBackgrounds[row - 1], kTransparent, 7};
        attributes_[row - 1] = AttributeCell{set_mode::kText, size::kNormal, 0, 0, 1, 1, 1, 1};
    }
    markAllDirty();
}

void ScreenModel::markAllDirty() {
    dirty_.fill(true);
    anyDirty_ = true;
}

} // namespace zentel

namespace zentel {

std::array<CellView, kColumns> ScreenModel::effectiveRow(int row) const {
    std::array<CellView, kColumns> cells{};
    CellView running{};
    for (int column = 1; column <= kColumns; ++column) {
        const CharCell& c = chars(column, row);
        const ColourCell& colour = colours(column, row);
        const AttributeCell& a = attributes(column, row);
        auto take = [column](std::uint8_t& into, std::uint8_t value, int marker) {
            if (value != marker || column == 1)
                into = value;
        };
        running.code = c.code;
        running.diacritic = c.diacritic;
        running.setMode = a.setMode;
        running.flashMode = a.flashMode;
        running.flashRate = a.flashRate;
        take(running.size, a.size, kInheritSize);
        take(running.lining, a.lining, kInheritFlag);
        take(running.protect, a.protect, kInheritFlag);
        take(running.polarity, a.polarity, kInheritFlag);
        take(running.conceal, a.conceal, kInheritFlag);
        take(running.rowBackground, colour.rowBackground, kInheritColour);
        take(running.charBackground, colour.charBackground, kInheritColour);
        take(running.foreground, colour.foreground, kInheritColour);
        cells[column - 1] = running;
    }
    return cells;
}

} // namespace zentel

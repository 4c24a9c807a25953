#include "zentel/screen_model.h"

#include <cassert>

namespace zentel {

int inheritMarker(CellByte which) {
    switch (which) {
    case CellByte::RowBackground:
    case CellByte::CharBackground:
    case CellByte::Foreground:
        return kInheritColour;
    case CellByte::Size:
        return kInheritSize;
    case CellByte::Lining:
    case CellByte::Protect:
    case CellByte::Polarity:
    case CellByte::Conceal:
        return kInheritFlag;
    case CellByte::SetMode:
    case CellByte::FlashMode:
    case CellByte::FlashRate:
        break;
    }
    return -1;
}

ScreenModel::ScreenModel() {
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            clearCell(column, row, 0);
    dirty_.fill(false);
    anyDirty_ = false;
}

int ScreenModel::index(int column, int row) {
    assert(onScreen(column, row));
    return (column - 1) * kRows + (row - 1);
}

std::uint8_t& ScreenModel::byte(CellByte which, int column, int row) {
    const int i = index(column, row);
    switch (which) {
    case CellByte::RowBackground:
        return colours_[i].rowBackground;
    case CellByte::CharBackground:
        return colours_[i].charBackground;
    case CellByte::Foreground:
        return colours_[i].foreground;
    case CellByte::SetMode:
        return attributes_[i].setMode;
    case CellByte::Size:
        return attributes_[i].size;
    case CellByte::FlashMode:
        return attributes_[i].flashMode;
    case CellByte::FlashRate:
        return attributes_[i].flashRate;
    case CellByte::Lining:
        return attributes_[i].lining;
    case CellByte::Protect:
        return attributes_[i].protect;
    case CellByte::Polarity:
        return attributes_[i].polarity;
    case CellByte::Conceal:
        break;
    }
    return attributes_[i].conceal;
}

std::uint8_t ScreenModel::byte(CellByte which, int column, int row) const {
    return const_cast<ScreenModel*>(this)->byte(which, column, row);
}

bool ScreenModel::holdsExplicit(CellByte which, int column, int row) const {
    return byte(which, column, row) != inheritMarker(which);
}

std::uint8_t ScreenModel::effective(CellByte which, int column, int row) const {
    const int marker = inheritMarker(which);
    std::uint8_t value = byte(which, column, row);
    while (value == marker && column > 1)
        value = byte(which, --column, row);
    return value;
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

void ScreenModel::markAllDirty() {
    dirty_.fill(true);
    anyDirty_ = true;
}

} // namespace zentel

#pragma once
// The 40 x 24 videotex screen: three planes of cells, stored column by column (all 24 rows
// of column 1, then column 2, ...), and the dirty flags that tell the renderer which rows
// to draw again. Columns and rows count from 1.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace zentel {

inline constexpr int kColumns = 40;
inline constexpr int kRows = 24;
inline constexpr int kCells = kColumns * kRows;

// Markers meaning "the same as the cell to the left". Column 1 always holds explicit values.
inline constexpr std::uint8_t kInheritColour = 32;
inline constexpr std::uint8_t kInheritSize = 4;
inline constexpr std::uint8_t kInheritFlag = 2;

// Colour number 8 as character background or foreground shows the row background.
inline constexpr std::uint8_t kTransparent = 8;

namespace set_mode {
inline constexpr std::uint8_t kText = 0;          // primary G0 set
inline constexpr std::uint8_t kMosaic = 1;        // G1
inline constexpr std::uint8_t kSupplementary = 2; // G2
inline constexpr std::uint8_t kSmoothMosaic = 3;  // G3
inline constexpr std::uint8_t kSerialMosaic = 4;  // mosaics, capitals from the text set
inline constexpr std::uint8_t kDrcs = 5;
} // namespace set_mode

namespace size {
inline constexpr std::uint8_t kNormal = 0;
inline constexpr std::uint8_t kDoubleHeight = 1;
inline constexpr std::uint8_t kDoubleWidth = 2;
inline constexpr std::uint8_t kDoubleSize = 3;
} // namespace size

// The flag bytes: lining 0 on / 1 off, polarity 0 inverted / 1 normal,
// concealment 0 concealed / 1 shown, protection mark 0 / 1.

struct CharCell {
    std::uint8_t code = 0x20;
    std::uint8_t diacritic = 0; // low nibble of a G2 accent, 0 = none
    bool operator==(const CharCell&) const = default;
};

struct ColourCell {
    std::uint8_t rowBackground = kInheritColour;
    std::uint8_t charBackground = kInheritColour;
    std::uint8_t foreground = kInheritColour;
    bool operator==(const ColourCell&) const = default;
};

struct AttributeCell {
    std::uint8_t setMode = set_mode::kText;
    std::uint8_t size = kInheritSize;
    std::uint8_t flashMode = 0; // 0 steady, 1 flash, 2 and 3 the further modes (no marker)
    std::uint8_t flashRate = 0; // 2 fast, 5 standard, 6 incremental (no marker)
    std::uint8_t lining = kInheritFlag;
    std::uint8_t protect = 1;
    std::uint8_t polarity = kInheritFlag;
    std::uint8_t conceal = kInheritFlag;
    bool operator==(const AttributeCell&) const = default;
};

// One colour or attribute byte of a cell, for the code that treats them all alike.
enum class CellByte : std::uint8_t {
    RowBackground,
    CharBackground,
    Foreground,
    SetMode,
    Size,
    FlashMode,
    FlashRate,
    Lining,
    Protect,
    Polarity,
    Conceal,
};

// The inheritance marker of a byte, or -1 for the bytes that have none.
constexpr int inheritMarker(CellByte which) {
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

// One kind of byte of all 40 cells of a row, indexed by column 1..40: a view into the
// column-by-column plane that holds it.
template <typename Byte> // std::uint8_t or const std::uint8_t
class RowBytes {
public:
    RowBytes(Byte* column1, int stride, int marker)
        : column1_(column1), stride_(stride), marker_(marker) {}

    Byte& operator[](int column) const { return column1_[(column - 1) * stride_]; }
    bool holdsExplicit(int column) const { return (*this)[column] != marker_; }
    // The nearest explicit value at or to the left of the column.
    std::uint8_t effective(int column) const {
        Byte* b = &(*this)[column];
        for (; *b == marker_ && column > 1; --column)
            b -= stride_;
        return *b;
    }
    int marker() const { return marker_; }

private:
    Byte* column1_;
    int stride_;
    int marker_;
};

// All thirteen bytes of a cell with inheritance resolved.
struct CellView {
    std::uint8_t code, diacritic;
    std::uint8_t setMode, size, flashMode, flashRate, lining, protect, polarity, conceal;
    std::uint8_t rowBackground, charBackground, foreground;
    bool operator==(const CellView&) const = default;
};

class ScreenModel {
public:
    // Every cell cleared with row background 0, no row dirty.
    ScreenModel();

    static bool onScreen(int column, int row) {
        return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
    }

    // The accessors require a position on the screen.
    CharCell& chars(int column, int row) { return chars_[index(column, row)]; }
    const CharCell& chars(int column, int row) const { return chars_[index(column, row)]; }
    ColourCell& colours(int column, int row) { return colours_[index(column, row)]; }
    const ColourCell& colours(int column, int row) const { return colours_[index(column, row)]; }
    AttributeCell& attributes(int column, int row) { return attributes_[index(column, row)]; }
    const AttributeCell& attributes(int column, int row) const {
        return attributes_[index(column, row)];
    }

    // Requires a row 1..24.
    RowBytes<std::uint8_t> row(CellByte which, int row) {
        const Placement& at = placement(which);
        return {planeBytes(at.colour) + offset(at, row), at.stride, inheritMarker(which)};
    }
    RowBytes<const std::uint8_t> row(CellByte which, int row) const {
        const Placement& at = placement(which);
        return {planeBytes(at.colour) + offset(at, row), at.stride, inheritMarker(which)};
    }

    std::uint8_t& byte(CellByte which, int column, int row) {
        checkPosition(column, row);
        return this->row(which, row)[column];
    }
    std::uint8_t byte(CellByte which, int column, int row) const {
        checkPosition(column, row);
        return this->row(which, row)[column];
    }
    bool holdsExplicit(CellByte which, int column, int row) const {
        checkPosition(column, row);
        return this->row(which, row).holdsExplicit(column);
    }
    // The nearest explicit value at or to the left of the cell in its row.
    std::uint8_t effective(CellByte which, int column, int row) const {
        checkPosition(column, row);
        return this->row(which, row).effective(column);
    }
    CellView effectiveCell(int column, int row) const;
    // All cells of a row at once, resolved from left to right.
    std::array<CellView, kColumns> effectiveRow(int row) const;

    // What clearing writes: column 1 explicit values with the given row background,
    // columns 2-40 the inheritance markers. The row is marked dirty.
    void clearCell(int column, int row, std::uint8_t rowBackground);
    // Clears every cell, row r getting the row background rowBackgrounds[r - 1]; all rows
    // are marked dirty.
    void clearAll(const std::array<std::uint8_t, kRows>& rowBackgrounds);

    bool rowDirty(int row) const { return dirty_[row - 1]; }
    bool anyDirty() const { return anyDirty_; }
    void markRowDirty(int row) {
        dirty_[row - 1] = true;
        anyDirty_ = true;
    }
    void markAllDirty();
    void clearRowDirty(int row) { dirty_[row - 1] = false; }
    void clearAnyDirty() { anyDirty_ = false; }

    bool operator==(const ScreenModel&) const = default;

private:
    static void checkPosition([[maybe_unused]] int column, [[maybe_unused]] int row) {
        assert(onScreen(column, row));
    }
    static int index(int column, int row) {
        checkPosition(column, row);
        return (column - 1) * kRows + (row - 1);
    }
    // Where a byte lies in the cells of its plane, which are reached through their object
    // representation.
    struct Placement {
        bool colour; // in the colour plane, else in the attribute plane
        int member;  // offset inside the cell
        int cell;    // size of a cell
        int stride;  // from a cell to the same row of the next column
    };
    static const Placement& placement(CellByte which);
    static std::size_t offset(const Placement& at, [[maybe_unused]] int row) {
        assert(row >= 1 && row <= kRows);
        return static_cast<std::size_t>((row - 1) * at.cell + at.member);
    }
    unsigned char* planeBytes(bool colour) {
        return colour ? reinterpret_cast<unsigned char*>(colours_.data())
                      : reinterpret_cast<unsigned char*>(attributes_.data());
    }
    const unsigned char* planeBytes(bool colour) const {
        return colour ? reinterpret_cast<const unsigned char*>(colours_.data())
                      : reinterpret_cast<const unsigned char*>(attributes_.data());
    }

    std::array<CharCell, kCells> chars_;
    std::array<ColourCell, kCells> colours_;
    std::array<AttributeCell, kCells> attributes_;
    std::array<bool, kRows> dirty_{};
    bool anyDirty_ = false;
};

inline const ScreenModel::Placement& ScreenModel::placement(CellByte which) {
    constexpr int c = sizeof(ColourCell);
    constexpr int a = sizeof(AttributeCell);
    static constexpr Placement table[] = {
        {true, offsetof(ColourCell, rowBackground), c, c * kRows},
        {true, offsetof(ColourCell, charBackground), c, c * kRows},
        {true, offsetof(ColourCell, foreground), c, c * kRows},
        {false, offsetof(AttributeCell, setMode), a, a * kRows},
        {false, offsetof(AttributeCell, size), a, a * kRows},
        {false, offsetof(AttributeCell, flashMode), a, a * kRows},
        {false, offsetof(AttributeCell, flashRate), a, a * kRows},
        {false, offsetof(AttributeCell, lining), a, a * kRows},
        {false, offsetof(AttributeCell, protect), a, a * kRows},
        {false, offsetof(AttributeCell, polarity), a, a * kRows},
        {false, offsetof(AttributeCell, conceal), a, a * kRows},
    };
    return table[static_cast<int>(which)];
}

} // namespace zentel

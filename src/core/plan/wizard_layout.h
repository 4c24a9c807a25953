#pragma once
// Short constructors for the control lists of the person and property pages, so that a
// page's declaration reads as a table of its rows.

#include <cstddef>
#include <string_view>

#include "core/forms/control_declaration.h"

namespace domora::layout {

// A builder of a control list ends with `checkCount(filled, size)`. The function it calls
// on a mismatch is not constexpr (nor defined), so a wrong count stops the build.
void controlCountMismatch();
constexpr void checkCount(std::size_t filled, std::size_t size) {
    if (filled != size)
        controlCountMismatch();
}

// A bold title over the page's fields, `cells` grid cells wide.
constexpr ControlSpec heading(int number, std::string_view label, int row, int cells) {
    return {
        .number = number, .kind = ControlKind::Heading, .label = label, .row = row, .cells = cells};
}

// Plain text in front of a field of the same row (`cells` 1), or across `cells` cells.
constexpr ControlSpec caption(int number, std::string_view label, int row, int cells = 1) {
    return {
        .number = number, .kind = ControlKind::Caption, .label = label, .row = row, .cells = cells};
}

constexpr ControlSpec textField(int number, std::string_view label, int row, int width) {
    return {.number = number,
            .kind = ControlKind::Text,
            .label = label,
            .row = row,
            .widthChars = width};
}

constexpr ControlSpec postcodeField(int number, std::string_view label, int row) {
    return {.number = number,
            .kind = ControlKind::Postcode,
            .label = label,
            .row = row,
            .widthChars = 6};
}

constexpr ControlSpec dateField(int number, std::string_view label, int row, int width) {
    return {.number = number,
            .kind = ControlKind::Date,
            .label = label,
            .row = row,
            .widthChars = width};
}

// A number in `column`; with `labelColumn` 0 its label starts at the form's left edge.
constexpr ControlSpec numberField(int number, std::string_view label, std::string_view unit,
                                  int row, int column, int width, int decimals = 0,
                                  int labelColumn = -1) {
    return {.number = number,
            .kind = ControlKind::Number,
            .label = label,
            .unit = unit,
            .row = row,
            .column = column,
            .widthChars = width,
            .decimals = decimals,
            .labelColumn = labelColumn};
}

// A number the page shows but does not let the user type.
constexpr ControlSpec totalField(int number, std::string_view label, std::string_view unit, int row,
                                 int column, int width, int labelColumn = -1) {
    return {.number = number,
            .kind = ControlKind::Total,
            .label = label,
            .unit = unit,
            .row = row,
            .column = column,
            .widthChars = width,
            .labelColumn = labelColumn};
}

constexpr ControlSpec checkBox(int number, std::string_view label, int row, int cells = 0) {
    return {.number = number,
            .kind = ControlKind::CheckBox,
            .label = label,
            .row = row,
            .cells = cells};
}

constexpr ControlSpec radio(int number, std::string_view label, int row, int group, int cells = 0) {
    return {.number = number,
            .kind = ControlKind::Radio,
            .label = label,
            .row = row,
            .group = group,
            .cells = cells};
}

} // namespace domora::layout

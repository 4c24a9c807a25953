#pragma once
// Paints a table sheet (the credit course, a credit's table) in its logical pixels: boxes,
// labels and lines, then the value cells over them. The painter may be a window's, an
// image's or a printer's.

#include <QColor>
#include <QFont>

#include "core/views/sheet.h"

class QPainter;

namespace domora::gui {

// The grey of the dialogs and the stock light-grey brush.
inline const QColor kDialogGrey(192, 192, 192);
inline const QColor kLightGrey(192, 192, 192);

QColor inkColour(Ink ink);

// The font of the sheets: every amount of nine places and every label fits its cell.
QFont sheetFont();

void paintSheet(QPainter& painter, const Sheet& sheet, const QFont& font);

} // namespace domora::gui

#pragma once
// Keeps every top-level window on the screen's free area. The fixed layouts of the old
// 96-dpi screens are larger than a small screen, or than any screen at a scale factor of 2:
// a window that would not fit is made as large as the free area (a scaled view then scales
// down, a dialog shows scroll bars) and moved onto it.

#include <QMargins>
#include <QRect>

class QWidget;

namespace domora::gui {

// Where a window of the given geometry (without its frame) goes: no larger than `available`
// less the frame, and moved so that frame and all stand inside `available`.
QRect fittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available);

// Fits `window` to its screen now (a shown window, or one about to be shown).
void fitToScreen(QWidget* window);

// From now on, every top-level window of the program is fitted when it is shown.
void keepWindowsOnScreen();

} // namespace domora::gui

/*
 * Turns logical coordinates into pixels with scale_, for a transform, a rectangle, a font or a
 * child widget.
 */
#include "gui/platform/logical_canvas.h"

#include <QWidget>
#include <algorithm>

namespace domora::gui {

QTransform LogicalCanvas::transform() const {
    // Scales first, then shifts: with factor 2 and offset 5, x = 10 becomes 25.
    return QTransform::fromTranslate(scale_.offsetX(), scale_.offsetY())
        .scale(scale_.factor(), scale_.factor());
}

QRect LogicalCanvas::map(const QRect& logical) const {
    const PixelRect r = scale_.map({logical.x(), logical.y(), logical.width(), logical.height()});
    return {r.x, r.y, r.width, r.height};
}

QFont LogicalCanvas::scaledFont(const QFont& logicalFont) const {
    QFont font = logicalFont;
    // A font set in points has a pixel size of -1; its point size is scaled instead, to at least
    // 1.
    if (logicalFont.pixelSize() > 0)
        font.setPixelSize(scale_.pixelSize(logicalFont.pixelSize()));
    else
        font.setPointSizeF(std::max(1.0, logicalFont.pointSizeF() * scale_.factor()));
    return font;
}

void LogicalCanvas::place(QWidget* child, const QRect& logical, const QFont& logicalFont) const {
    child->setGeometry(map(logical));
    child->setFont(scaledFont(logicalFont));
}

} // namespace domora::gui

#pragma once
// The Qt side of a layout in fixed logical pixels (core's LogicalScale): the painter's
// transform, child controls at their scaled rectangles, fonts scaled with the content.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QTransform>

#include "core/views/logical_scale.h"

class QWidget;

namespace domora::gui {

class LogicalCanvas {
public:
    explicit LogicalCanvas(QSize logical) : scale_(logical.width(), logical.height()) {}

    QSize logicalSize() const { return {scale_.logicalWidth(), scale_.logicalHeight()}; }
    // Fits the content into a window of this size.
    void fit(QSize window) { scale_.fit(window.width(), window.height()); }
    qreal scale() const { return scale_.factor(); }
    // Where the logical origin lies in the window.
    QPointF origin() const { return {scale_.offsetX(), scale_.offsetY()}; }
    // Logical to window coordinates; give it to the painter.
    QTransform transform() const;
    // A logical rectangle in window coordinates, for a child control.
    QRect map(const QRect& logical) const;
    // A font of logical size at this scale (pixel or point sized).
    QFont scaledFont(const QFont& logicalFont) const;
    // Places a child control at its logical rectangle, its font scaled with the content.
    void place(QWidget* child, const QRect& logical, const QFont& logicalFont) const;

private:
    LogicalScale scale_;
};

} // namespace domora::gui

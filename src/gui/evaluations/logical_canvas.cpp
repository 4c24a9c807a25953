/*
 * Fits a layout of fixed logical size into a window of any size: fit() sets the scale and offset
 * that transform(), map() and place() read, so it has to run again before them when the window
 * size changes.
 */
#include "gui/evaluations/logical_canvas.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace domora::gui {

void LogicalCanvas::fit(QSize window) {
    // An empty size leaves the previous scale and offset in force and avoids dividing by zero.
    if (logical_.isEmpty() || window.isEmpty())
        return;
    // The tighter side decides: 400 x 300 in a window of 1000 x 600 gives min(2.5, 2) = 2, leaving
    // 100 pixels at the left and right.
    scale_ = std::min(qreal(window.width()) / logical_.width(),
                      qreal(window.height()) / logical_.height());
    offset_ = QPointF((window.width() - logical_.width() * scale_) / 2,
                      (window.height() - logical_.height() * scale_) / 2);
}

QTransform LogicalCanvas::transform() const {
    return QTransform::fromTranslate(offset_.x(), offset_.y()).scale(scale_, scale_);
}

QRect LogicalCanvas::map(const QRect& logical) const {
    return transform().mapRect(QRectF(logical)).toRect();
}

void LogicalCanvas::place(QWidget* child, const QRect& logical, const QFont& logicalFont) const {
    child->setGeometry(map(logical));
    QFont font = logicalFont;
    font.setPixelSize(std::max(1, int(std::lround(logicalFont.pixelSize() * scale_))));
    child->setFont(font);
}

} // namespace domora::gui

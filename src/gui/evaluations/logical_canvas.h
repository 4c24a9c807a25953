#pragma once
// A window whose content is laid out in fixed logical pixels: the content is scaled to fit
// the window (keeping its proportions, centred), and child controls are placed on the same
// scale.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QTransform>

class QWidget;

namespace domora::gui {

class LogicalCanvas {
public:
    explicit LogicalCanvas(QSize logical) : logical_(logical) {}

    QSize logicalSize() const { return logical_; }
    // Fits the content into a window of this size.
    void fit(QSize window);
    qreal scale() const { return scale_; }
    // Logical to window coordinates; give it to the painter.
    QTransform transform() const;
    // A logical rectangle in window coordinates, for a child control.
    QRect map(const QRect& logical) const;
    // Places a child control at its logical rectangle, its font scaled with the content.
    void place(QWidget* child, const QRect& logical, const QFont& logicalFont) const;

private:
    QSize logical_;
    qreal scale_ = 1;
    QPointF offset_;
};

} // namespace domora::gui

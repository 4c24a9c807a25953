#include "gui/views/scaled_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace domora::gui {

ScaledView::ScaledView(QSize logicalSize, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), logical_(logicalSize) {
    resize(logical_);
}

LogicalCanvas ScaledView::canvas() const {
    LogicalCanvas c(logical_);
    c.fit(size());
    return c;
}

double ScaledView::scale() const {
    return canvas().scale();
}

QPointF ScaledView::origin() const {
    return canvas().origin();
}

QRect ScaledView::toWidget(const QRect& logical) const {
    return canvas().map(logical);
}

void ScaledView::place(QWidget* child, const QRect& logical) {
    placed_.push_back({child, logical, child->font()});
    placeChildren();
}

void ScaledView::placeChildren() {
    const LogicalCanvas c = canvas();
    for (Placed& p : placed_)
        if (p.widget)
            c.place(p.widget, p.logical, p.font);
}

void ScaledView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setTransform(canvas().transform());
    paintLogical(painter);
}

void ScaledView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

QFont fittingFont(const QString& family, int maxPixels, const QStringList& samples, int maxWidth,
                  int maxHeight) {
    QFont font(family);
    for (int px = maxPixels; px > 6; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        bool fits = fm.height() <= maxHeight;
        for (const QString& s : samples)
            fits = fits && fm.horizontalAdvance(s) <= maxWidth;
        if (fits)
            return font;
    }
    font.setPixelSize(6);
    return font;
}

} // namespace domora::gui

#include "gui/views/scaled_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace domora::gui {

ScaledView::ScaledView(QSize logicalSize, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), logical_(logicalSize) {
    resize(logical_);
}

double ScaledView::scale() const {
    if (logical_.isEmpty())
        return 1.0;
    return std::min(double(width()) / logical_.width(), double(height()) / logical_.height());
}

QPointF ScaledView::origin() const {
    const double s = scale();
    return {(width() - s * logical_.width()) / 2, (height() - s * logical_.height()) / 2};
}

QRect ScaledView::toWidget(const QRect& logical) const {
    const double s = scale();
    const QPointF o = origin();
    return QRectF(o.x() + logical.x() * s, o.y() + logical.y() * s, logical.width() * s,
                  logical.height() * s)
        .toAlignedRect();
}

void ScaledView::place(QWidget* child, const QRect& logical) {
    placed_.push_back({child, logical, child->font()});
    placeChildren();
}

void ScaledView::placeChildren() {
    const double s = scale();
    for (Placed& p : placed_) {
        if (!p.widget)
            continue;
        p.widget->setGeometry(toWidget(p.logical));
        QFont f = p.font;
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(f.pixelSize() * s + 0.5)));
        else
            f.setPointSizeF(std::max(1.0, f.pointSizeF() * s));
        p.widget->setFont(f);
    }
}

void ScaledView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.translate(origin());
    const double s = scale();
    painter.scale(s, s);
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

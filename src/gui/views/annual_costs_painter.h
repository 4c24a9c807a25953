#pragma once
// Paints the annual-costs overview from its figures, in the window's pixels: header band,
// plot area, gauge, axes, ticks, scale, curves and the marker.

#include <QFont>
#include <QPixmap>

#include "core/views/annual_costs.h"

class QPainter;

namespace domora::gui {

// The font of the overview; its metrics give the layout.
QFont annualCostsFont();
FontMetrics metricsOf(const QFont& font);

// The marker (40 x 20): a blue arrow pointing up on the plot's grey.
QPixmap markerBitmap(qreal devicePixelRatio = 1.0);

void paintAnnualCosts(QPainter& painter, const AnnualCostsFigures& figures, const QFont& font,
                      const QPixmap& marker);
// Only the gauge and the marker, as a marker move redraws them.
void paintGauge(QPainter& painter, const AnnualCostsFigures& figures, const QFont& font);

} // namespace domora::gui

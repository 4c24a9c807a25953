/*
 * Draws the annual-costs overview with QPainter from figures that were laid out beforehand.
 * metricsOf gives the layout its character width and line height, so painting must use the same
 * font the metrics came from. paintAnnualCosts works from back to front, from bands and frame
 * through axes and scale to the curves, then hands over to paintGauge and sets the marker pixmap
 * on top. Both painting functions save and restore the painter's state, so pens, brushes and fonts
 * do not leak to the caller.
 */
#include "gui/views/annual_costs_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "gui/views/sheet_painter.h"

namespace domora::gui {
namespace {

const QColor kHeaderBlue(0, 0, 127);
const QColor kDateGrey(128, 128, 128);
const QColor kGaugeBorder(200, 200, 200);

struct CurveColours {
    QColor line, label;
};
// The index is that of the curve in the figures, so the order here decides which curve gets which
// colour.
const CurveColours kCurveColours[3] = {{QColor(128, 0, 0), QColor(65, 0, 0)},
                                       {QColor(0, 128, 0), QColor(0, 65, 0)},
                                       {QColor(0, 0, 128), QColor(0, 0, 65)}};

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A word written downwards, one letter per line, centred on x, its first letter's top at y.
void verticalWord(QPainter& p, const QFontMetrics& fm, const QString& word, int x, int y,
                  int lineH) {
    for (int i = 0; i < word.size(); ++i) {
        const QString letter = word.mid(i, 1);
        // drawText expects the baseline, hence the ascent on top of the letter's upper edge.
        p.drawText(x - fm.horizontalAdvance(letter) / 2, y + i * lineH + fm.ascent(), letter);
    }
}

// The right and bottom edges are exclusive: left 10 and right 20 fill columns 10 to 19. An empty
// or reversed span draws nothing.
void fillRows(QPainter& p, int left, int right, int top, int bottom, const QColor& colour) {
    if (bottom > top)
        p.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

} // namespace

QFont annualCostsFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, which paintAnnualCosts relies on: pixelSize() gives -1 for a font set in
    // points.
    font.setPixelSize(12);
    return font;
}

FontMetrics metricsOf(const QFont& font) {
    const QFontMetrics fm(font);
    return {fm.averageCharWidth(), fm.lineSpacing()};
}

QPixmap markerBitmap(qreal devicePixelRatio) {
    // The pixmap has device pixels, while drawing stays in 40 x 20 units: a ratio of 2 gives 80 x
    // 40 pixels under the same coordinates.
    QPixmap pixmap(QSize(40, 20) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(kLightGrey);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(QPolygonF({QPointF(20, 0), QPointF(28, 9), QPointF(23, 9), QPointF(23, 19),
                             QPointF(17, 19), QPointF(17, 9), QPointF(12, 9)}));
    return pixmap;
}

void paintGauge(QPainter& p, const AnnualCostsFigures& f, const QFont& font) {
    const AnnualCostsLayout& l = f.layout;
    const Gauge& g = f.gauge;
    const QFontMetrics fm(font);
    p.save();
    p.setFont(font);
    const QString month = text(g.monthText);
    // The box is as wide as the month's text and starts one line below the gauge, so its width
    // follows the selected month.
    const QRect dateBox(l.gaugeLeft, l.gaugeBottom + l.lineH, fm.horizontalAdvance(month),
                        fm.height());
    p.fillRect(dateBox, kDateGrey);
    p.setPen(Qt::black);
    p.drawText(dateBox, Qt::AlignLeft | Qt::AlignVCenter, month);

    fillRows(p, g.barLeft, g.barRight, g.greenTop, g.greenBottom, QColor(0, 128, 0));
    if (g.red)
        fillRows(p, g.barLeft, g.barRight, g.red->first, g.red->second, QColor(128, 0, 0));
    if (g.emptyPart) {
        fillRows(p, g.barLeft, g.barRight, g.emptyPart->first, g.emptyPart->second, kLightGrey);
        p.setPen(kGaugeBorder);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one column more than the rectangle's width. With the bar from
        // 10 to 20 the width is 9 and the border lies on columns 10 and 19, inside the filled
        // part.
        p.drawRect(QRect(g.barLeft, g.emptyPart->first, g.barRight - g.barLeft - 1,
                         g.emptyPart->second - g.emptyPart->first - 1));
    }
    if (g.loanLine) {
        p.setPen(QPen(kDateGrey, 2));
        // The ends are drawn in from both sides so that the line stays within the gauge's frame.
        p.drawLine(l.gaugeLeft + 2, *g.loanLine, l.gaugeLeft + l.gaugeWidth - 3, *g.loanLine);
    }
    p.restore();
}

void paintAnnualCosts(QPainter& p, const AnnualCostsFigures& f, const QFont& font,
                      const QPixmap& marker) {
    const AnnualCostsLayout& l = f.layout;
    const QFontMetrics fm(font);
    p.save();
    p.setFont(font);
    // 1. Header band and plot area.
    // Filled to the last device pixel at any scale, then framed.
    p.fillRect(QRect(0, 0, l.width, l.headerHeight), kHeaderBlue);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, l.width - 1, l.headerHeight - 1));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 2, l.width, l.lineH), Qt::AlignHCenter | Qt::AlignTop, text(f.caption));
    p.fillRect(QRect(0, l.headerHeight, l.width, l.plotHeight), kLightGrey);

    // 2. Gauge frame and its two words.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    // The frame lies two pixels above and below the bar's range: a bottom of 300 and a height of
    // 200 give 98 to 302.
    p.drawRect(
        QRect(l.gaugeLeft, l.gaugeBottom - l.gaugeHeight - 2, l.gaugeWidth, l.gaugeHeight + 4));
    // In a low window the letters shrink with their pitch; below legible size they go.
    if (l.wordStep > 0) {
        QFont wordFont = font;
        if (l.wordStep < l.lineH)
            wordFont.setPixelSize(std::max(6, font.pixelSize() * l.wordStep / l.lineH));
        // Measured again from the reduced font; with the metrics of the full size the letters
        // would be off centre.
        const QFontMetrics wm(wordFont);
        p.setFont(wordFont);
        const int wordX = l.gaugeLeft + l.gaugeWidth + l.charW + l.charW / 2;
        p.setPen(QColor(0, 65, 0));
        // Starts high enough for the last letter to end at the gauge's bottom, which holds while
        // kGaugeWordLetters equals the word's twelve letters.
        verticalWord(p, wm, QStringLiteral("Kreditbetrag"), wordX,
                     l.gaugeBottom - l.wordStep * kGaugeWordLetters, l.wordStep);
        p.setPen(QColor(65, 0, 0));
        verticalWord(p, wm, QStringLiteral("Kreditkosten"), wordX, l.headerHeight + l.lineH,
                     l.wordStep);
        p.setFont(font);
    }

    // 3. Axes.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(l.x0 - l.charW, l.axisY, l.x0 + l.plotWidth + l.charW, l.axisY);
    // Runs from five pixels below the horizontal axis up to the top given by the figures.
    p.drawLine(l.x0, l.axisY + 5, l.x0, f.axis.top);

    // 4. Year ticks and labels.
    for (const YearTick& t : f.ticks) {
        p.drawLine(t.x, l.axisY, t.x, l.axisY + t.length);
        if (t.label) {
            const QString year = text(*t.label);
            p.drawText(t.x - fm.horizontalAdvance(year) / 2, l.axisY + l.lineH / 2 + fm.ascent(),
                       year);
        }
    }

    // 5. Value scale.
    const QString unit = text(f.axis.unit);
    p.drawText(l.x0 - fm.horizontalAdvance(unit) / 2, l.axisY - l.curveHeight + fm.ascent(), unit);
    for (const ScaleMark& m : f.axis.marks) {
        p.drawLine(l.x0 - 2, m.y, l.x0, m.y);
        if (m.label) {
            // The label is right-aligned by its measured width, so padding blanks would shift the
            // digits away from the scale.
            const QString label = text(*m.label).trimmed();
            p.drawText(l.x0 - l.charW - fm.horizontalAdvance(label),
                       m.y - l.lineH / 2 + fm.ascent(), label);
        }
    }

    // 6. Curves with their labels.
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 3; ++k) {
        const YearCurve& c = f.curves[std::size_t(k)];
        QPolygon line;
        for (const Point& pt : c.points)
            line << QPoint(pt.x, pt.y);
        p.setPen(QPen(kCurveColours[k].line, 2));
        p.drawPolyline(line);
        // An index outside the points, such as -1 or any index into an empty curve, means that no
        // label is drawn.
        if (c.labelAt >= 0 && c.labelAt < int(c.points.size())) {
            const Point at = c.points[std::size_t(c.labelAt)];
            p.setPen(kCurveColours[k].label);
            p.drawText(at.x, at.y - l.lineH + fm.ascent(), text(c.label));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Restored before the gauge is painted, so that it starts from the caller's state and not from
    // the curves' pens.
    p.restore();

    // 7. and 8. Gauge and marker.
    paintGauge(p, f, font);
    // The arrow's tip is at x 20 of the pixmap, so this offset puts the tip on markerX.
    p.drawPixmap(f.markerX - 20, l.markerY, marker);
}

} // namespace domora::gui

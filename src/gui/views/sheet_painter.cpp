#include "gui/views/sheet_painter.h"

#include <QPainter>
#include <algorithm>

#include "gui/views/scaled_view.h"

namespace domora::gui {
namespace {

QColor fillColour(Fill fill) {
    return fill == Fill::White ? QColor(Qt::white) : kLightGrey;
}

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A framed rectangle covering x .. x + width - 1, as the old rectangle call drew it.
void frameBox(QPainter& p, int x, int y, int width, int height, Fill fill) {
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(fillColour(fill));
    p.drawRect(QRect(x, y, width - 1, height - 1));
}

} // namespace

QColor inkColour(Ink ink) {
    switch (ink) {
    case Ink::Black:
        return Qt::black;
    case Ink::Blue:
        return QColor(0, 0, 255);
    case Ink::Red:
        return QColor(255, 0, 0);
    case Ink::Green:
        return QColor(0, 128, 0);
    }
    return Qt::black;
}

QFont sheetFont() {
    // Cells are 72 pixels apart and 17 high; the widest amounts have nine places.
    static const QFont font =
        fittingFont(QStringLiteral("DejaVu Sans"), 12,
                    {QStringLiteral("88.888.888"), QStringLiteral("-8.888.888")}, kColumnStep - 4,
                    kCellHeight - 2);
    return font;
}

void paintSheet(QPainter& p, const Sheet& sheet, const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    for (const SheetBox& b : sheet.boxes)
        frameBox(p, b.x, b.y, b.width, b.height, b.fill);
    p.setPen(Qt::black);
    for (const SheetLine& l : sheet.lines)
        p.drawLine(l.x1, l.y, l.x2, l.y);
    for (const SheetText& t : sheet.texts) {
        p.setPen(inkColour(t.ink));
        p.drawText(QRect(t.x, t.y, 600, kCellHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   text(t.text));
    }
    constexpr int room = kColumnStep - 4;
    for (const SheetCell& c : sheet.cells) {
        frameBox(p, c.x, c.y, kCellWidth, kCellHeight, c.fill);
        p.setPen(inkColour(c.ink));
        const QString value = text(c.text).trimmed();
        // An amount wider than any the font was chosen for is made smaller, never cut.
        const int advance = p.fontMetrics().horizontalAdvance(value);
        if (advance > room) {
            QFont smaller = font;
            smaller.setPixelSize(std::max(6, font.pixelSize() * room / advance));
            p.setFont(smaller);
        }
        // Right-aligned to the next column's edge, a little inside the frame.
        p.drawText(QRect(c.x + 2, c.y, room, kCellHeight), Qt::AlignRight | Qt::AlignVCenter,
                   value);
        if (advance > room)
            p.setFont(font);
    }
    p.restore();
}

} // namespace domora::gui

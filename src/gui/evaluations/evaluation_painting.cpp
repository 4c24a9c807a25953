/*
 * Draws the liquidity, tax and comparison layouts from finished texts, at fixed logical
 * coordinates; scaling is left to the transform the caller has set on the painter. Each of the
 * three main functions sets the font, fills the background and then lays panels, stripes and texts
 * over it, so the order of the calls decides what stays visible. Small functions turn row and
 * column numbers into pixels, and rows, stripes and values rely on them to line up. Nothing is
 * kept from one call to the next.
 */
#include "gui/evaluations/evaluation_painting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace domora::gui {

namespace {

const QColor kLightGray(192, 192, 192);
const QColor kDarkGray(127, 127, 127);
// Wide enough for any text that is aligned at one point.
constexpr int kFreeWidth = 640;
// Height of the box of a free text and of the background behind a tax value, two pixels less than
// the 18-pixel step of the tax rows.
constexpr int kLineHeight = 16;

QString qs(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QColor colourOf(TextTone tone) {
    // There is no default label, so the compiler can warn of a new tone without a case. Black
    // leaves the switch and gets the colour at the end.
    switch (tone) {
    case TextTone::Black:
        break;
    case TextTone::Red:
        return {255, 0, 0};
    case TextTone::Green:
        return {0, 190, 0};
    case TextTone::DarkRed:
        return {127, 0, 0};
    case TextTone::DarkGreen:
        return {0, 127, 0};
    }
    return Qt::black;
}

// A light-gray panel, or only the border, sunk into the background.
void paintSunkenBorder(QPainter& p, const QRect& r) {
    // drawLine() paints both end points, so the last pixel is x + width - 1: a panel at x 9 with
    // width 620 has its right line at 628.
    const int right = r.x() + r.width() - 1;
    const int bottom = r.y() + r.height() - 1;
    p.setPen(kDarkGray);
    p.drawLine(r.x(), r.y(), right, r.y());
    p.drawLine(r.x(), r.y(), r.x(), bottom);
    p.setPen(Qt::white);
    // Starts one pixel down, and the bottom line one pixel in, so that the dark lines keep the top
    // right and bottom left corners.
    p.drawLine(right, r.y() + 1, right, bottom);
    p.drawLine(r.x() + 1, bottom, right, bottom);
}
void paintSunkenPanel(QPainter& p, const QRect& r) {
    // The fill comes first, as the border lies inside the same rectangle and would be covered.
    p.fillRect(r, kLightGray);
    paintSunkenBorder(p, r);
}

// Texts placed as the old text output placed them: the point is the top of the line, at its
// left end, its right end or its middle.
void textAt(QPainter& p, int x, int y, const QString& text, QColor colour = Qt::black) {
    p.setPen(colour);
    p.drawText(QRect(x, y, kFreeWidth, kLineHeight), Qt::AlignLeft | Qt::AlignTop, text);
}
void textRightOf(QPainter& p, int x, int y, const QString& text, QColor colour = Qt::black) {
    p.setPen(colour);
    // The box ends at x and reaches 640 pixels to the left. For x = 154 it starts at -486, outside
    // the canvas, which does no harm because the text hugs the right end.
    p.drawText(QRect(x - kFreeWidth, y, kFreeWidth, kLineHeight), Qt::AlignRight | Qt::AlignTop,
               text);
}
void textCentredAt(QPainter& p, int x, int y, const QString& text) {
    p.setPen(Qt::black);
    p.drawText(QRect(x - kFreeWidth / 2, y, kFreeWidth, kLineHeight),
               Qt::AlignHCenter | Qt::AlignTop, text);
}
// Right-aligned in a box, or centred in it, the line in the box's middle.
void textInBox(QPainter& p, const QRect& box, const QString& text, Qt::Alignment horizontal,
               QColor colour = Qt::black) {
    p.setPen(colour);
    p.drawText(box, horizontal | Qt::AlignVCenter, text);
}

// Two lines two pixels apart.
void doubleRule(QPainter& p, int x1, int x2, int y) {
    p.setPen(Qt::black);
    p.drawLine(x1, y, x2, y);
    p.drawLine(x1, y + 2, x2, y + 2);
}

// ---- Liquidity ----

int liquidityRowY(int row) {
    // Rows are 17 pixels high and start at 30, so row 6 covers 132 to 148.
    return 17 * row + 30;
}

} // namespace

void paintDialogBackground(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(204, 204, 204));
    // The pattern leaves gaps through which the solid gray shows, so the solid fill has to come
    // first.
    p.fillRect(r, QBrush(QColor(236, 236, 236), Qt::Dense6Pattern));
}

QFont evaluationFont() {
    QFont font = QApplication::font();
    // A size in pixels does not depend on the screen's resolution in dots per inch, so the texts
    // keep their proportion to the layout when the painter scales both.
    font.setPixelSize(12);
    return font;
}

void paintLiquidity(QPainter& p, const LiquidityPage& page) {
    p.setFont(evaluationFont());
    paintDialogBackground(p, QRect(QPoint(0, 0), kLiquidityCanvas));
    paintSunkenPanel(p, QRect(7, 10, 624, 370));

    const auto rows = liquidityRows();
    for (const LiquidityRow& row : rows) {
        // An entry without a label gets no label box here, but its value cells are still painted
        // in the second loop.
        if (row.label.empty())
            continue;
        const QRect box(14, liquidityRowY(row.row), 160, 17);
        p.fillRect(box, row.shaded ? kLightGray : QColor(Qt::white));
        textInBox(p, box.adjusted(5, 0, 0, 0), qs(row.label), Qt::AlignLeft);
    }
    // Before each subtotal.
    for (int row : {6, 11, 15})
        doubleRule(p, 14, 619, liquidityRowY(row) + 7);

    for (int i = 0; i < kLiquidityColumns; ++i) {
        const int x = 72 * i + 184;
        // r picks the cell and rows[r].row its place on the grid; the two may differ. The page
        // therefore has to hold its cells in the order of liquidityRows().
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int y = liquidityRowY(rows[r].row);
            // Three pixels wider than the column step of 72. The next column paints over that
            // overlap, which does not touch the text since it ends at 72; after the last column it
            // stays as a margin.
            p.fillRect(QRect(x, y, 75, 17), rows[r].shaded ? kLightGray : QColor(Qt::white));
            const ToneText& cell = page.cells[std::size_t(i)][r];
            textInBox(p, QRect(x, y, 72, 17), qs(cell.text), Qt::AlignRight, colourOf(cell.tone));
        }
    }
}

// ---- Tax advantages ----

namespace {

int taxColumnRight(int j) {
    // j counts from 1: column 1 ends at 154, column 2 at 238 and column 6 at 574.
    return 84 * j + 70;
}
int taxRowY(int r) {
    // Row 3, the first year of the upper table, lies at 64, and row 15, the first of the lower
    // one, at 280.
    return 18 * r + 10;
}

void paintTaxHeadings(QPainter& p, const TaxHeadings& headings) {
    paintSunkenPanel(p, QRect(9, 8, 620, 207));
    paintSunkenPanel(p, QRect(9, 223, 620, 207));
    textAt(p, 25, 42, QStringLiteral("Jahr"));
    textCentredAt(p, 158, 10, QStringLiteral("ohne Immobilie"));
    textRightOf(p, 560, 10, QStringLiteral("Steuervorteile durch Immobilie"));
    textCentredAt(p, 320, 226,
                  QStringLiteral("Genauere Aufteilung der steuerlichen Auswirkung der Immobilie"));
    textCentredAt(p, 158, 246, QStringLiteral("Vermietung"));
    const auto columns = [&p](std::span<const TwoLineHeading, kTaxColumns> heads, int upperY) {
        for (int j = 1; j <= kTaxColumns; ++j) {
            // Columns count from 1 for taxColumnRight(), the array from 0.
            const TwoLineHeading& h = heads[std::size_t(j - 1)];
            textRightOf(p, taxColumnRight(j), upperY, qs(h.upper));
            textRightOf(p, taxColumnRight(j), upperY + 14, qs(h.lower));
        }
    };
    columns(headings.summary, 28);
    columns(headings.detail, 246);

    // Stripes under the columns 1-2, 3-5 and 6 of both tables.
    for (int i = 0; i < kTaxWindowYears; ++i) {
        const QColor stripe = i % 2 ? kLightGray : QColor(Qt::white);
        for (int r : {3 + i, 15 + i}) {
            // Two pixels above the text. With a height of 18, equal to the row step, the stripes
            // join without a gap: 62 to 80, then 80 to 98.
            const int top = taxRowY(r) - 2;
            // Each stripe ends four pixels right of its last column's text: column 2 ends at 238
            // and the stripe at 242, column 5 at 490 and 494, column 6 at 574 and 578.
            p.fillRect(QRect(74, top, 168, 18), stripe);
            p.fillRect(QRect(250, top, 244, 18), stripe);
            p.fillRect(QRect(502, top, 76, 18), stripe);
        }
    }
}

// A value on its own opaque background, as wide as its padded text.
void taxValue(QPainter& p, int j, int y, const QString& text, const QColor& background,
              QColor colour = Qt::black) {
    // Measured in the painter's current font, so that font must be set before. Padding spaces
    // count too, and widen the background.
    const int width = p.fontMetrics().horizontalAdvance(text);
    const int right = taxColumnRight(j);
    p.fillRect(QRect(right - width, y, width, kLineHeight), background);
    textRightOf(p, right, y, text, colour);
}

} // namespace

void paintTaxAdvantages(QPainter& p, const TaxHeadings& headings, const TaxWindowPage* values) {
    p.setFont(evaluationFont());
    paintDialogBackground(p, QRect(QPoint(0, 0), kTaxCanvas));
    paintTaxHeadings(p, headings);
    if (!values)
        return;
    for (int i = 0; i < kTaxWindowYears; ++i) {
        const TaxWindowRow& row = values->rows[std::size_t(i)];
        // On odd rows the box behind a value is a little lighter than the stripe around it, 200
        // against 192; on even rows both are white.
        const QColor background = i % 2 ? QColor(200, 200, 200) : QColor(Qt::white);
        const QColor stripe = i % 2 ? kLightGray : QColor(Qt::white);
        const int summaryY = taxRowY(3 + i);
        const int detailY = taxRowY(15 + i);
        for (int y : {summaryY, detailY}) {
            // The year column gets its stripe here and not with the headings, so it is missing
            // when there are no values.
            p.fillRect(QRect(21, y - 2, 40, 18), stripe);
            textAt(p, 25, y, qs(row.year));
        }
        for (int j = 1; j <= kTaxColumns; ++j) {
            const auto k = std::size_t(j - 1);
            // Only the last column of the upper table takes the saving's tone; the lower table
            // stays black.
            const QColor colour = j == kTaxColumns ? colourOf(row.savingTone) : Qt::black;
            taxValue(p, j, summaryY, qs(row.summary[k]), background, colour);
            taxValue(p, j, detailY, qs(row.detail[k]), background);
        }
    }
}

// ---- Comparison ----

namespace {

constexpr QPoint kUpperPanel{15, 15};
constexpr QPoint kLowerPanel{15, 170};

// One line of the lower panel. The member pointer tells which text of a column belongs to it, so
// one loop can paint all lines; y counts from the panel's top.
struct ComparisonRow {
    int y;
    const char* label;
    std::string ComparisonColumn::*text;
    bool dm; // followed by "DM"
};

const ComparisonRow kComparisonRows[] = {
    {40, "Darlehenssumme:", &ComparisonColumn::loanSum, true},
    {62, "Beginn der Finanzierung:", &ComparisonColumn::start, false},
    {84, "Laufzeit der Finanzierung:", &ComparisonColumn::duration, false},
    {118, "Max. monatliche Belastung:", &ComparisonColumn::maxMonthlyPayment, true},
    {140, "Restschuld nach 5 Jahren:", &ComparisonColumn::residualAfter5Years, true},
    {162, "Gesamtsteuerersparnis:", &ComparisonColumn::totalTaxSaving, true},
    {196, "Kosten der Finanzierung:", &ComparisonColumn::totalCost, true},
    {218, "Effektivzins (gesamt):", &ComparisonColumn::effectiveRate, false},
};

// The upper panel's texts stand 8 pixels left of their places.
void upperText(QPainter& p, int x, int y, const QString& text) {
    // An x of 20 becomes 12 in the panel and, with the panel's offset of 15, 27 in the window.
    textAt(p, x - 8, y, text);
}

void paintComparisonHeader(QPainter& p, const ComparisonHeader* h) {
    paintSunkenPanel(p, QRect(0, 0, 610, 140));
    upperText(p, 20, 6, QStringLiteral("Erwerber:"));
    upperText(p, 430, 6, QStringLiteral("Zum Vergleich weitere"));
    upperText(p, 430, 22, QStringLiteral("Finanzierung auswählen!"));
    upperText(p, 20, 46, QStringLiteral("Objekt:"));
    upperText(p, 20, 108, QStringLiteral("Finanzierungsbedarf:"));
    upperText(p, 250, 108, QStringLiteral("DM"));
    if (!h)
        return;
    upperText(p, 120, 6, qs(h->buyer));
    if (!h->coBuyer.empty())
        upperText(p, 120, 22, qs(h->coBuyer));
    upperText(p, 120, 46, qs(h->objectKind));
    upperText(p, 120, 62, qs(h->street));
    upperText(p, 120, 78, qs(h->place));
    // Does not go through upperText(), so it takes off the 8 pixels itself. The amount ends at
    // 232, and "DM" follows at 242.
    textInBox(p, QRect(170 - 8, 108, 70, 15), qs(h->financingNeed), Qt::AlignRight);
}

void paintComparisonColumns(QPainter& p, std::span<const ComparisonColumn> columns) {
    const QRect panel(0, 0, 610, 250);
    paintDialogBackground(p, panel);
    paintSunkenBorder(p, panel);
    textAt(p, 20, 6, QStringLiteral("Finanzierungsform:"));
    // Drawn with the black pen that textAt() has left set.
    p.drawLine(5, 26, 200, 26);
    for (const ComparisonRow& row : kComparisonRows)
        textAt(p, 20, row.y, QString::fromUtf8(row.label));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Bands start 135 pixels apart: column 0 covers 200 to 335, column 1 335 to 470 and column
        // 2 470 to 605. A fourth would run out of the 610-pixel panel.
        const int x = 225 + 135 * int(i);
        const ComparisonColumn& c = columns[i];
        p.fillRect(QRect(QPoint(x - 25, 6), QPoint(x + 110, 245)), kLightGray);
        p.setPen(Qt::black);
        p.drawLine(x - 25, 26, x + 110, 26);
        // comparisonNameBox() answers in window pixels, but the painter already stands at the
        // panel's origin, so the panel's offset is taken off again.
        textInBox(p, comparisonNameBox(int(i)).translated(-kLowerPanel),
                  comparisonNameShown(p.font(), c), Qt::AlignHCenter);
        for (const ComparisonRow& row : kComparisonRows) {
            textInBox(p, QRect(x - 8, row.y, 70, 15), qs(c.*row.text), Qt::AlignRight);
            if (row.dm)
                textAt(p, x + 72, row.y, QStringLiteral("DM"));
        }
    }
}

} // namespace

QRect comparisonNameBox(int column) {
    // The width of the column's gray band, four pixels kept free at either side.
    const int x = 225 + 135 * column;
    // Column 0 gives x 219 and y 176 in the window. The tool tips test the mouse against the same
    // box, so they follow any change made here.
    return QRect(x - 21, 6, 127, 17).translated(kLowerPanel);
}

QString comparisonNameShown(const QFont& font, const ComparisonColumn& column) {
    const QString name = qs(column.fullName.empty() ? column.name : column.fullName);
    // Box 0 stands for every column, as all boxes are 127 pixels wide. A name that fits comes back
    // unchanged.
    return QFontMetrics(font).elidedText(name, Qt::ElideMiddle, comparisonNameBox(0).width());
}

void paintComparison(QPainter& p, const ComparisonHeader* header,
                     std::span<const ComparisonColumn> columns) {
    p.setFont(evaluationFont());
    paintDialogBackground(p, QRect(QPoint(0, 0), kComparisonCanvas));
    // Each panel's shift is undone before the next; otherwise the lower panel would land at 30,
    // 185 instead of 15, 170.
    p.save();
    p.translate(kUpperPanel);
    paintComparisonHeader(p, header);
    p.restore();
    p.save();
    p.translate(kLowerPanel);
    paintComparisonColumns(p, columns);
    p.restore();
}

} // namespace domora::gui

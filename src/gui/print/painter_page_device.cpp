#include "gui/print/painter_page_device.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPagedPaintDevice>
#include <QTextLayout>

#include <algorithm>

#include "core/base/rounding.h"
#include "core/report/text_page_device.h"

namespace domora::gui {
namespace {

// The face's em is 2048 of the 2320 units of its cell.
int pixelSizeFor(int cellHeight) {
    return static_cast<int>(divideHalfEven(std::int64_t(cellHeight) * 2048, 2320));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString reportFontFamily() {
    const QStringList families = QFontDatabase::families();
    for (const char* face : {"Courier New", "Liberation Mono"})
        if (families.contains(QLatin1String(face), Qt::CaseInsensitive))
            return QLatin1String(face);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

PainterPageDevice::PainterPageDevice(QPagedPaintDevice& device) : device_(device) {}

PainterPageDevice::~PainterPageDevice() {
    if (painter_.isActive())
        painter_.end();
}

DeviceCaps PainterPageDevice::caps() const {
    DeviceCaps caps;
    caps.horzRes = device_.width();
    caps.vertRes = device_.height();
    caps.horzSizeMm = device_.widthMM();
    caps.vertSizeMm = device_.heightMM();
    caps.logPixelsX = device_.logicalDpiX();
    caps.logPixelsY = device_.logicalDpiY();
    const QPageLayout layout = device_.pageLayout();
    const int dpi = device_.logicalDpiX();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    caps.offsetXPx = paint.left() - full.left();
    caps.offsetYPx = paint.top() - full.top();
    caps.colour = true;
    return caps;
}

void PainterPageDevice::createFonts(int cellHeight) {
    const QString family = reportFontFamily();
    struct Spec {
        PrintFont font;
        int height;
        int weight;
        bool italic;
    };
    const Spec specs[] = {{PrintFont::Normal, cellHeight, 400, false},
                          {PrintFont::LargeBold, 2 * cellHeight, 600, false},
                          {PrintFont::Italic, cellHeight, 400, true},
                          {PrintFont::Bold, cellHeight, 600, false}};
    for (const Spec& s : specs) {
        QFont f(family);
        f.setStyleHint(QFont::TypeWriter);
        f.setPixelSize(std::max(1, pixelSizeFor(s.height)));
        f.setWeight(static_cast<QFont::Weight>(s.weight));
        f.setItalic(s.italic);
        f.setKerning(false);
        const CellMetrics cell = reportFaceCell(s.height);
        // Every character takes exactly one cell of the grid.
        const qreal advance = QFontMetricsF(f, &device_).horizontalAdvance(QLatin1Char('0'));
        f.setLetterSpacing(QFont::AbsoluteSpacing, cell.charWidth - advance);
        fonts_[std::size_t(s.font)] = f;
        cells_[std::size_t(s.font)] = cell;
        // Where drawText puts the glyphs of this font on this device.
        QTextLayout layout(QStringLiteral("00"), f, &device_);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        GlyphPlacement& placement = glyphs_[std::size_t(s.font)];
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() == 1 && runs[0].positions().size() == 2) {
            const QList<QPointF> at = runs[0].positions();
            const QRawFont raw = runs[0].rawFont();
            const QList<quint32> space = raw.glyphIndexesForString(QStringLiteral(" "));
            placement = {raw, at[1].x() - at[0].x(), QPointF(at[0].x(), 0),
                         space.size() == 1 ? space[0] : 0};
        } else {
            placement = {};
        }
    }
}

CellMetrics PainterPageDevice::selectFont(PrintFont font) {
    if (font != font_)
        flushText();
    font_ = font;
    cell_ = cells_[std::size_t(font)];
    if (painter_.isActive())
        painter_.setFont(fonts_[std::size_t(font)]);
    return cell_;
}

CellMetrics PainterPageDevice::selectDefaultFont() {
    return selectFont(PrintFont::Normal);
}

// The document's name is a printer's (its job's title); a file has none.
bool PainterPageDevice::startDocument(std::string_view) {
    if (!painter_.begin(&device_))
        return false;
    painter_.setFont(fonts_[std::size_t(font_)]);
    pages_ = 1;
    pagePending_ = false;
    ink_.clear();
    return true;
}

bool PainterPageDevice::page() {
    if (aborted_ || !painter_.isActive())
        return false;
    if (pagePending_) {
        if (!device_.newPage())
            return false;
        ++pages_;
        pagePending_ = false;
        ink_.clear();
    }
    return true;
}

bool PainterPageDevice::newFrame() {
    flushText();
    if (aborted_ || !painter_.isActive())
        return false;
    if (failed())
        return false;
    page();
    pagePending_ = true;
    return true;
}

bool PainterPageDevice::endDocument() {
    flushText();
    return painter_.isActive() && painter_.end();
}

void PainterPageDevice::abortDocument() {
    runGlyphs_.clear();
    runPositions_.clear();
    runFields_.clear();
    aborted_ = true;
    if (painter_.isActive())
        painter_.end();
}

void PainterPageDevice::pumpEvents() {
    QCoreApplication::processEvents();
}

namespace {

// Offsets below 1000 pixels are written to the PDF exactly (six decimals, as the 64ths of a
// pixel of glyph positions need).
constexpr qreal kExactOffset = 1000;

// The cell's baseline: 1705 of its 2320 units below its top.
int baselineOf(const CellMetrics& cell) {
    return int(divideHalfEven(std::int64_t(cell.lineHeight) * 1705, 2320));
}

} // namespace

void PainterPageDevice::drawText(int x, int y, std::string_view text) {
    if (!page())
        return;
    const QString s = fromUtf8(text);
    if (s.isEmpty())
        return; // no cells: nothing to cover, nothing to draw
    const GlyphPlacement& placement = glyphs_[std::size_t(font_)];
    const QList<quint32> indexes =
        placement.raw.isValid() ? placement.raw.glyphIndexesForString(s) : QList<quint32>();
    if (indexes.size() != s.size() || indexes.contains(0u)) {
        flushText();
        drawField(x, y, s);
        return;
    }
    // A field joins the run when it lies on the same line a cell or more beside each of its
    // fields: its background must not cover ink of the run (a glyph reaching beyond its cell),
    // which drawing field by field would have covered.
    const int end = x + int(s.size()) * cell_.charWidth;
    if (!runFields_.empty() && (y != runY_ || placement.space == 0 || besideRun(x, end)))
        flushText();
    runY_ = y;
    const qsizetype first = runGlyphs_.size();
    const QPointF origin = QPointF(x, y + baselineOf(cell_)) + placement.origin;
    // Blanks leave no ink: only the others are drawn (a third of a report's characters).
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (indexes[i] == placement.space)
            continue;
        runGlyphs_.append(indexes[i]);
        runPositions_.append(origin + QPointF(qreal(i) * placement.step, 0));
    }
    runFields_.push_back({x, end, first, runGlyphs_.size() - first});
}

bool PainterPageDevice::besideRun(int x, int end) const {
    for (const RunField& f : runFields_)
        if (x < f.end + cell_.charWidth && end + cell_.charWidth > f.x)
            return true;
    return false;
}

namespace {

// The page's drawings are kept by bands of pixel rows, so that a question about one line looks
// only at what lies near it.
constexpr int kInkBand = 256;

std::pair<std::size_t, std::size_t> bandsOf(const QRect& area) {
    return {std::size_t(std::max(0, area.top()) / kInkBand),
            std::size_t(std::max(0, area.bottom()) / kInkBand)};
}

} // namespace

bool PainterPageDevice::inked(const QRect& area) const {
    const auto [first, last] = bandsOf(area);
    for (std::size_t band = first; band <= last && band < ink_.size(); ++band)
        for (const QRect& r : ink_[band])
            if (r.intersects(area))
                return true;
    return false;
}

void PainterPageDevice::addInk(const QRect& area) {
    const auto [first, last] = bandsOf(area);
    if (ink_.size() <= last)
        ink_.resize(last + 1);
    for (std::size_t band = first; band <= last; ++band)
        ink_[band].push_back(area);
}

void PainterPageDevice::flushText() {
    if (runFields_.empty())
        return;
    // The backgrounds: fields next to one another share one across the blank cells between
    // them where nothing drawn before reaches into those cells (nor the edges of the rows
    // above and below that a background's edge touches), so that white there changes nothing.
    std::sort(runFields_.begin(), runFields_.end(),
              [](const RunField& a, const RunField& b) { return a.x < b.x; });
    const int margin = cell_.lineHeight / 4;
    std::vector<QRect> backgrounds;
    int left = runFields_.front().x, right = runFields_.front().end;
    for (std::size_t i = 1; i <= runFields_.size(); ++i) {
        if (i < runFields_.size() &&
            !inked(QRect(QPoint(right, runY_ - margin),
                         QPoint(runFields_[i].x - 1, runY_ + cell_.lineHeight + margin)))) {
            right = runFields_[i].end;
            continue;
        }
        backgrounds.emplace_back(left, runY_, right - left, cell_.lineHeight);
        if (i < runFields_.size()) {
            left = runFields_[i].x;
            right = runFields_[i].end;
        }
    }
    for (const QRect& background : backgrounds) {
        painter_.fillRect(background, Qt::white);
        addInk(background);
    }

    // The glyphs from left to right. The PDF holds each glyph's offset from the one before
    // with nine digits: blanks in a wide gap keep the offsets short enough to be exact, so
    // that every glyph stays where it was.
    const GlyphPlacement& placement = glyphs_[std::size_t(font_)];
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(runGlyphs_.size());
    positions.reserve(runGlyphs_.size());
    for (const RunField& f : runFields_) {
        for (qsizetype i = f.firstGlyph; i < f.firstGlyph + f.glyphCount; ++i) {
            if (!positions.isEmpty())
                for (QPointF at = positions.back();
                     runPositions_[i].x() - at.x() >= kExactOffset;) {
                    at.rx() += placement.step;
                    glyphs.append(placement.space);
                    positions.append(at);
                }
            glyphs.append(runGlyphs_[i]);
            positions.append(runPositions_[i]);
        }
    }
    painter_.setPen(Qt::black);
    QGlyphRun run;
    run.setRawFont(placement.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    runGlyphs_.clear();
    runPositions_.clear();
    runFields_.clear();
}

void PainterPageDevice::drawField(int x, int y, const QString& text) {
    const QRect background(x, y, int(text.size()) * cell_.charWidth, cell_.lineHeight);
    painter_.fillRect(background, Qt::white);
    addInk(background);
    painter_.setPen(Qt::black);
    painter_.drawText(QPoint(x, y + baselineOf(cell_)), text);
}

void PainterPageDevice::drawTextRightAligned(int x, int y, std::string_view text) {
    drawText(x - int(fromUtf8(text).size()) * cell_.charWidth, y, text);
}

void PainterPageDevice::drawLine(int x1, int y1, int x2, int y2, int penWidth) {
    flushText();
    if (!page())
        return;
    const int pen = std::max(1, penWidth);
    painter_.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(x1, y1, x2, y2);
    addInk(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)))
               .adjusted(-pen, -pen, pen, pen));
}

void PainterPageDevice::drawRect(int x1, int y1, int x2, int y2, int penWidth) {
    flushText();
    if (!page())
        return;
    painter_.setPen(
        QPen(Qt::black, std::max(1, penWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    const QRect frame(QPoint(x1, y1), QPoint(x2, y2));
    painter_.drawRect(frame);
    // The four sides, so that the inside of a frame stays free.
    const int pen = std::max(1, penWidth);
    const QRect n = frame.normalized();
    addInk(QRect(n.topLeft(), n.topRight()).adjusted(-pen, -pen, pen, pen));
    addInk(QRect(n.bottomLeft(), n.bottomRight()).adjusted(-pen, -pen, pen, pen));
    addInk(QRect(n.topLeft(), n.bottomLeft()).adjusted(-pen, -pen, pen, pen));
    addInk(QRect(n.topRight(), n.bottomRight()).adjusted(-pen, -pen, pen, pen));
}

void PainterPageDevice::drawFooter(int x1, int y1, int x2, int y2, int penWidth, int textRight,
                                   int textTop, std::string_view text) {
    drawRect(x1, y1, x2, y2, penWidth);
    drawTextRightAligned(textRight, textTop, text);
}

void PainterPageDevice::drawPicture(int x, int y, int width, int height,
                                    const PixelPicture& picture) {
    flushText();
    if (!page() || !picture.pixels || picture.width <= 0 || picture.height <= 0)
        return;
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                       picture.height, qsizetype(picture.stride) * 4, QImage::Format_RGB32);
    painter_.drawImage(QRect(x, y, width, height), image);
    addInk(QRect(x, y, width, height));
}

} // namespace domora::gui

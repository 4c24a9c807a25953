#include "gui/print/painter_page_device.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPrinter>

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

PainterPageDevice::PainterPageDevice(QPagedPaintDevice& device, QPrinter* printer)
    : device_(device), printer_(printer) {}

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
    caps.colour = printer_ ? printer_->colorMode() == QPrinter::Color : true;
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
    }
}

CellMetrics PainterPageDevice::selectFont(PrintFont font) {
    cell_ = cells_[std::size_t(font)];
    if (painter_.isActive())
        painter_.setFont(fonts_[std::size_t(font)]);
    return cell_;
}

CellMetrics PainterPageDevice::selectDefaultFont() {
    return selectFont(PrintFont::Normal);
}

bool PainterPageDevice::startDocument(std::string_view name) {
    if (printer_)
        printer_->setDocName(fromUtf8(name));
    if (!painter_.begin(&device_))
        return false;
    painter_.setFont(fonts_[std::size_t(PrintFont::Normal)]);
    pages_ = 1;
    pagePending_ = false;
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
    }
    return true;
}

bool PainterPageDevice::newFrame() {
    if (aborted_ || !painter_.isActive())
        return false;
    if (printer_ && printer_->printerState() == QPrinter::Error)
        return false;
    page();
    pagePending_ = true;
    return true;
}

bool PainterPageDevice::endDocument() {
    return painter_.isActive() && painter_.end();
}

void PainterPageDevice::abortDocument() {
    aborted_ = true;
    if (printer_)
        printer_->abort();
    if (painter_.isActive())
        painter_.end();
}

void PainterPageDevice::pumpEvents() {
    QCoreApplication::processEvents();
}

void PainterPageDevice::drawText(int x, int y, std::string_view text) {
    if (!page())
        return;
    const QString s = fromUtf8(text);
    painter_.fillRect(QRect(x, y, int(s.size()) * cell_.charWidth, cell_.lineHeight), Qt::white);
    painter_.setPen(Qt::black);
    // The cell's baseline: 1705 of its 2320 units below its top.
    painter_.drawText(QPoint(x, y + int(divideHalfEven(std::int64_t(cell_.lineHeight) * 1705, 2320))),
                      s);
}

void PainterPageDevice::drawTextRightAligned(int x, int y, std::string_view text) {
    drawText(x - int(fromUtf8(text).size()) * cell_.charWidth, y, text);
}

void PainterPageDevice::drawLine(int x1, int y1, int x2, int y2, int penWidth) {
    if (!page())
        return;
    painter_.setPen(QPen(Qt::black, std::max(1, penWidth), Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterPageDevice::drawRect(int x1, int y1, int x2, int y2, int penWidth) {
    if (!page())
        return;
    painter_.setPen(QPen(Qt::black, std::max(1, penWidth), Qt::SolidLine, Qt::SquareCap,
                         Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void PainterPageDevice::drawFooter(int x1, int y1, int x2, int y2, int penWidth, int textRight,
                                   int textTop, std::string_view text) {
    drawRect(x1, y1, x2, y2, penWidth);
    drawTextRightAligned(textRight, textTop, text);
}

void PainterPageDevice::drawPicture(int x, int y, int width, int height,
                                    const PixelPicture& picture) {
    if (!page() || !picture.pixels || picture.width <= 0 || picture.height <= 0)
        return;
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                       picture.height, qsizetype(picture.stride) * 4, QImage::Format_RGB32);
    painter_.drawImage(QRect(x, y, width, height), image);
}

} // namespace domora::gui

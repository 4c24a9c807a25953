#pragma once
// The print device over Qt's painting: a PDF file (QPdfWriter) or, in the print module, a
// printer.
// Draws in the device's pixels with the report face; the fonts' cells are those of the
// character grid, so that paper, PDF and text have the same pages.

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QVector>
#include <array>
#include <utility>
#include <vector>

#include "core/report/page_device.h"

class QPagedPaintDevice;

namespace domora::gui {

// The face the report prints with: "Courier New" where it is installed, else the
// metric-compatible "Liberation Mono", else the system's fixed-pitch font.
QString reportFontFamily();

class PainterPageDevice : public PageDevice {
public:
    // The device is the caller's and set up by it (page size, resolution).
    explicit PainterPageDevice(QPagedPaintDevice& device);
    ~PainterPageDevice() override;

    DeviceCaps caps() const override;
    void createFonts(int cellHeight) override;
    CellMetrics selectFont(PrintFont font) override;
    CellMetrics selectDefaultFont() override;
    void deleteFonts() override {}
    bool startDocument(std::string_view name) override;
    bool newFrame() override;
    bool endDocument() override;
    void abortDocument() override;
    void pumpEvents() override;
    void drawText(int x, int y, std::string_view text) override;
    void drawTextRightAligned(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawRect(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawFooter(int x1, int y1, int x2, int y2, int penWidth, int textRight, int textTop,
                    std::string_view text) override;
    void drawPicture(int x, int y, int width, int height, const PixelPicture& picture) override;

    bool aborted() const { return aborted_; }
    int pagesStarted() const { return pages_; }

protected:
    // Whether the device has given up (a printer's job in error): no further page is begun.
    virtual bool failed() const { return false; }

private:
    // The page that follows a break is begun by the first drawing on it, so that the end of
    // the document leaves no empty page behind.
    bool page();
    // Draws the text run gathered so far: the backgrounds of its fields, then its glyphs.
    void flushText();
    // A field the run cannot take (a character the face lacks): drawn alone, as text.
    void drawField(int x, int y, const QString& text);
    // Whether a field from x to end comes closer than a cell to a field of the run.
    bool besideRun(int x, int end) const;
    // Whether anything drawn on this page so far reaches into the area.
    bool inked(const QRect& area) const;
    void addInk(const QRect& area);

    QPagedPaintDevice& device_;
    QPainter painter_;
    std::array<QFont, 4> fonts_;
    std::array<CellMetrics, 4> cells_{};
    CellMetrics cell_{};
    PrintFont font_ = PrintFont::Normal;
    // Per font: the glyphs as drawText places them (one fixed step from glyph to glyph, the
    // first at an offset from the text's origin on the baseline).
    struct GlyphPlacement {
        QRawFont raw;
        qreal step = 0;
        QPointF origin;
        quint32 space = 0; // the blank's glyph
    };
    std::array<GlyphPlacement, 4> glyphs_{};
    // The fields of one grid line in one font, drawn as one glyph run (each glyph where
    // drawing the field alone puts it) over their backgrounds; any other drawing or a font
    // change ends it.
    QVector<quint32> runGlyphs_;
    QVector<QPointF> runPositions_;
    struct RunField {
        int x, end;                       // the cells it covers
        qsizetype firstGlyph, glyphCount; // its glyphs in runGlyphs_
    };
    std::vector<RunField> runFields_;
    int runY_ = 0;
    // What has been drawn on the page: backgrounds, the bounds of lines, frames' sides, pictures.
    std::vector<std::vector<QRect>> ink_;
    bool pagePending_ = false;
    bool aborted_ = false;
    int pages_ = 0;
};

} // namespace domora::gui

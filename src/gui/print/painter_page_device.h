#pragma once
// The print device over Qt's painting: a printer (QPrinter) or a PDF file (QPdfWriter).
// Draws in the device's pixels with the report face; the fonts' cells are those of the
// character grid, so that paper, PDF and text have the same pages.

#include <QFont>
#include <QPainter>
#include <array>

#include "core/report/page_device.h"

class QPagedPaintDevice;
class QPrinter;

namespace domora::gui {

// The face the report prints with: "Courier New" where it is installed, else the
// metric-compatible "Liberation Mono", else the system's fixed-pitch font.
QString reportFontFamily();

class PainterPageDevice : public PageDevice {
public:
    // The device is the caller's and set up by it (printer, page size, resolution); `printer`
    // is the same device when it is a printer (for cancelling), else null.
    explicit PainterPageDevice(QPagedPaintDevice& device, QPrinter* printer = nullptr);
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

private:
    // The page that follows a break is begun by the first drawing on it, so that the end of
    // the document leaves no empty page behind.
    bool page();

    QPagedPaintDevice& device_;
    QPrinter* printer_;
    QPainter painter_;
    std::array<QFont, 4> fonts_;
    std::array<CellMetrics, 4> cells_{};
    CellMetrics cell_{};
    bool pagePending_ = false;
    bool aborted_ = false;
    int pages_ = 0;
};

} // namespace domora::gui

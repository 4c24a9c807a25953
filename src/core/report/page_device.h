#pragma once
// What a print job draws on: a printer, a PDF file or a grid of characters. The job (the
// printer state) decides where things go on the page in device pixels; a device only
// draws them. Coordinates are pixels of the device's printable area, origin top left.

#include <cstdint>
#include <string_view>

namespace domora {

// The device's capabilities as the job reads them when it starts.
struct DeviceCaps {
    int horzSizeMm = 0; // printable width and height in millimetres
    int vertSizeMm = 0;
    int horzRes = 0; // printable width and height in pixels
    int vertRes = 0;
    int logPixelsX = 0; // pixels per inch
    int logPixelsY = 0;
    int offsetXPx = 0; // the printable area's offset from the paper's corner, in pixels
    int offsetYPx = 0;
    bool colour = false;
};

// The four fonts of a job: the fixed-pitch report face at the cell height h, bold at 2h,
// italic and bold at h.
enum class PrintFont { Normal, LargeBold, Italic, Bold };

// The character cell of a font on the device.
struct CellMetrics {
    int lineHeight = 0; // height plus external leading
    int charWidth = 0;  // average character width
};

// A picture to be drawn scaled: 32-bit pixels 0xAARRGGBB (alpha ignored), rows `stride`
// pixels apart.
struct PixelPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class PageDevice {
public:
    virtual ~PageDevice() = default;

    virtual DeviceCaps caps() const = 0;
    // Makes the four fonts for the cell height h (pixels); the cell metrics of each follow.
    virtual void createFonts(int cellHeight) = 0;
    virtual CellMetrics selectFont(PrintFont font) = 0;
    // The fonts were not made (or are gone): the device's own font.
    virtual CellMetrics selectDefaultFont() = 0;
    virtual void deleteFonts() = 0;

    // Opens the document; false when the device refuses.
    virtual bool startDocument(std::string_view name) = 0;
    // Ejects the page; false when the device fails or the job was cancelled.
    virtual bool newFrame() = 0;
    virtual bool endDocument() = 0;
    // Drops what the document has so far (after a cancel or a failed page).
    virtual void abortDocument() = 0;
    // Lets the program breathe while the job runs (the cancel dialog, repaints).
    virtual void pumpEvents() {}

    // Text (UTF-8) of the selected font with its top left corner at (x, y), on an opaque
    // white background that covers its cells.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    // The same, its right end at x.
    virtual void drawTextRightAligned(int x, int y, std::string_view text) = 0;
    // A line or an unfilled rectangle (x1 < x2, y1 < y2) in a solid black pen.
    virtual void drawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;
    virtual void drawRect(int x1, int y1, int x2, int y2, int penWidth) = 0;
    // The footer of a page: its frame and the page text right-aligned at (textRight, textTop).
    // Devices that show frames draw both; a character grid writes the text line only.
    virtual void drawFooter(int x1, int y1, int x2, int y2, int penWidth, int textRight,
                            int textTop, std::string_view text) = 0;
    // A picture scaled into the rectangle (x, y, width, height).
    virtual void drawPicture(int x, int y, int width, int height, const PixelPicture& picture) = 0;
};

} // namespace domora

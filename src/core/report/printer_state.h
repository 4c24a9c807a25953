#pragma once
// The printer of the program and its one print job: which printer is used, the page
// geometry read from the device when a job starts, the fonts and their cell, page breaks
// with the framed footer "Seite: N", and cancelling. Lives in the workspace; one job at a
// time. The device (printer, PDF, character grid) is the caller's and outlives the job.

#include <cstdint>
#include <string>

#include "core/base/dialogue.h"
#include "core/base/real6.h"
#include "core/report/page_device.h"
#include "core/report/page_grid.h"

namespace domora {

// The name under which documents are started.
inline constexpr std::string_view kPrintDocumentName = "Velta - Ausdruck...";

class PrinterState : public PageGrid {
public:
    // The printer in use (at most 80 characters each); `available` says whether it can be
    // opened. Set from the system's default printer and by the printer choice.
    std::string device;
    std::string driver;
    std::string port;
    bool available = false;
    // Set at start-up: the printer in use is the system's default, asked for only when a
    // print command first needs it (with network printers the asking can take seconds).
    bool defaultPending = false;

    // Fails with a beep when a job is running or there is no device (no printer). Reads the
    // geometry, makes the fonts, selects the normal font and opens the document; a device
    // that refuses the document ends the job at once, without a message.
    bool startPrintJob(PageDevice* device, bool pageFrame, UserDialogue& dialogue);
    // Ends the last page and the document, then lets go of the device. False only when the
    // last page of an open document fails.
    bool endPrintJob();
    // The cancel button: the next page break fails and further output is dropped.
    void abort() { aborted_ = true; }

    // PageGrid.
    bool printing() const override { return printing_; }
    int linesPerPage() const override { return linesPerPage_; }
    int charsPerLine() const override { return charsPerLine_; }
    int columnsOf(int millimetres) const override;
    void selectFont(PrintFont font) override;
    void printText(int col, int row, std::string_view text) override;
    void printRule(int col1, int row, int col2, int rows) override;
    void printPicture(int x, int y, int width, int height, const PixelPicture& picture) override;
    bool newPage() override;

    // The job's geometry, for reports that place pictures.
    bool running() const { return device_ != nullptr; }
    bool aborted() const { return aborted_; }
    int pageNumber() const { return pageNumber_; }
    const DeviceCaps& caps() const { return caps_; }
    Real6 pxPerMmX() const { return pxPerMmX_; }
    Real6 pxPerMmY() const { return pxPerMmY_; }
    Real6 offsetX() const { return offsetX_; }
    Real6 offsetY() const { return offsetY_; }
    int usableHeight() const { return usableHeight_; }
    int lineHeight() const { return lineHeight_; }
    int charWidth() const { return charWidth_; }
    int fontHeight() const { return fontHeight_; }

private:
    void takeCell(CellMetrics cell);
    void drawFooter();
    void readGeometry();

    PageDevice* device_ = nullptr;
    bool printing_ = false;
    bool pageFrame_ = false;
    bool aborted_ = false;
    bool fonts_ = false;
    std::uint16_t pageNumber_ = 1;
    DeviceCaps caps_;
    Real6 pxPerMmX_;
    Real6 pxPerMmY_;
    Real6 offsetX_;
    Real6 offsetY_;
    int usableHeight_ = 0;
    int fontHeight_ = 0;
    int lineHeight_ = 0;
    int charWidth_ = 0;
    int linesPerPage_ = 0;
    int charsPerLine_ = 0;
};

// The cell height of the report fonts: 4 mm, rnd(4 × pxPerMmY).
int reportFontHeight(Real6 pxPerMmY);

} // namespace domora

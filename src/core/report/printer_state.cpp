/*
 * Runs one print job at a time on a device it only borrows. Starting a job turns the device's caps
 * into pixel-per-millimetre scales, creates the fonts from them, takes the character cell and only
 * then opens the document. From then on columns and rows are multiplied by that cell to give
 * pixels, and drawing calls are dropped unless a document is open. A failed page break closes the
 * document but keeps the device, so the job must still be ended before another can start.
 */
#include "core/report/printer_state.h"

#include <cstdio>

#include "core/base/rounding.h"

namespace domora {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int rnd(Real6 v) {
    return static_cast<int>(roundHalfEven(v.toDouble()));
}

// A device that reports no size is taken as one pixel per millimetre rather than divided
// by zero.
Real6 perMm(int pixels, int millimetres) {
    return millimetres > 0 ? Real6(pixels) / Real6(millimetres) : Real6(1);
}

} // namespace

void PageGrid::printNumber(int col, int row, int width, std::int32_t value) {
    char text[32];
    // The width is held to 0..20 so that the text fits the buffer; a negative width would make
    // printf justify to the left.
    std::snprintf(text, sizeof text, "%*d", width < 0 ? 0 : (width > 20 ? 20 : width), value);
    printText(col, row, text);
}

int reportFontHeight(Real6 pxPerMmY) {
    return rnd(Real6(4) * pxPerMmY);
}

void PrinterState::readGeometry() {
    caps_ = device_->caps();
    pxPerMmX_ = perMm(caps_.horzRes, caps_.horzSizeMm);
    pxPerMmY_ = perMm(caps_.vertRes, caps_.vertSizeMm);
    offsetX_ = Real6(caps_.offsetXPx) / pxPerMmX_;
    offsetY_ = Real6(caps_.offsetYPx) / pxPerMmY_;
    fontHeight_ = reportFontHeight(pxPerMmY_);
    // Two font heights are kept free at the bottom: 3508 pixels over 297 mm with no offset give a
    // font height of 47 and 3508 - 94 = 3414.
    usableHeight_ = rnd(Real6(caps_.vertRes) - offsetY_) - 2 * fontHeight_;
}

bool PrinterState::startPrintJob(PageDevice* device, bool pageFrame, UserDialogue& dialogue) {
    if (device_ || printing_ || !device) {
        dialogue.beep();
        return false;
    }
    device_ = device;
    pageFrame_ = pageFrame;
    aborted_ = false;
    pageNumber_ = 1;
    readGeometry();
    device_->createFonts(fontHeight_);
    // Must be set before a font is selected, because selectFont falls back to the device's default
    // font while it is false.
    fonts_ = true;
    selectNormalFont();
    if (device_->startDocument(kPrintDocumentName)) {
        printing_ = true;
        return true;
    }
    // printing_ is still false here, so this only releases the fonts and the device and sends no
    // page break.
    endPrintJob();
    return false;
}

bool PrinterState::endPrintJob() {
    bool ok = true;
    if (printing_) {
        // Ejects the last page with its footer. On failure newPage has already aborted the
        // document, so endDocument must not follow.
        ok = newPage();
        if (ok)
            ok = device_->endDocument();
        printing_ = false;
    }
    if (device_) {
        device_->selectDefaultFont();
        if (fonts_)
            device_->deleteFonts();
        fonts_ = false;
        device_ = nullptr;
    }
    return ok;
}

bool PrinterState::newPage() {
    if (!printing_)
        return false;
    // Comes before the test of aborted_, so that a cancel handled during this call still stops the
    // current page.
    device_->pumpEvents();
    if (pageFrame_ && !aborted_)
        drawFooter();
    if (aborted_ || !device_->newFrame()) {
        device_->abortDocument();
        printing_ = false;
        return false;
    }
    return true;
}

void PrinterState::drawFooter() {
    const Real6 mmX = pxPerMmX_, mmY = pxPerMmY_;
    // With 3414 usable pixels at 11.81 per mm the frame starts at 3379 and the text at 3379 + 47 -
    // 12 = 3414.
    int top = rnd(Real6(usableHeight_) - Real6(3) * mmY);
    const int x1 = rnd(offsetX_ + Real6(2) * mmX);
    const int x2 = rnd(Real6(caps_.horzRes) - Real6(2) * mmX);
    const int y2 = rnd(Real6(caps_.vertRes) - Real6(2) * mmY);
    const int frameTop = top;
    top += rnd(Real6(4) * mmY);
    const std::string text = "Seite: " + std::to_string(pageNumber_);
    device_->drawFooter(x1, frameTop, x2, y2, rnd(mmX / Real6(4)),
                        rnd(Real6(caps_.horzRes) - Real6(10) * mmX), rnd(Real6(top) - mmY), text);
    // Counts only pages with a footer; without the page frame the number stays 1.
    ++pageNumber_;
}

void PrinterState::takeCell(CellMetrics cell) {
    // At least 1, since both values are divisors below: 3508 / 47 gives 74 lines and 2480 / 25
    // gives 99 characters.
    lineHeight_ = cell.lineHeight > 0 ? cell.lineHeight : 1;
    charWidth_ = cell.charWidth > 0 ? cell.charWidth : 1;
    linesPerPage_ = caps_.vertRes / lineHeight_;
    charsPerLine_ = caps_.horzRes / charWidth_;
}

void PrinterState::selectFont(PrintFont font) {
    if (!device_)
        return;
    takeCell(fonts_ ? device_->selectFont(font) : device_->selectDefaultFont());
}

int PrinterState::columnsOf(int millimetres) const {
    return charWidth_ > 0 ? rnd(pxPerMmX_ * Real6(millimetres) / Real6(charWidth_)) : 0;
}

void PrinterState::printText(int col, int row, std::string_view text) {
    if (printing_)
        device_->drawText(col * charWidth_, row * lineHeight_, text);
}

void PrinterState::printRule(int col1, int row, int col2, int rows) {
    if (!printing_)
        return;
    // A negative col1 starts the rule 2 mm from the left, and a col2 of 0 ends it 2 mm before the
    // right edge.
    const Real6 x1 = col1 < 0 ? Real6(2) * pxPerMmX_ : Real6(col1 * charWidth_);
    const Real6 x2 =
        col2 == 0 ? Real6(caps_.horzRes) - Real6(2) * pxPerMmX_ : Real6(col2 * charWidth_);
    const int y = row * lineHeight_;
    const int pen = rnd(pxPerMmX_ / Real6(4));
    if (rows <= 0)
        device_->drawLine(rnd(x1 + offsetX_), y, rnd(x2 + offsetX_), y, pen);
    else
        device_->drawRect(rnd(x1 + offsetX_), y, rnd(x2 + offsetX_), y + rows * lineHeight_, pen);
}

void PrinterState::printPicture(int x, int y, int width, int height, const PixelPicture& picture) {
    if (printing_)
        device_->drawPicture(x, y, width, height, picture);
}

} // namespace domora

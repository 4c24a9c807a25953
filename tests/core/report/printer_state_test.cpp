// The print job: its geometry on an A4 page at 300 dpi, beeps, the footer, cancelling.

#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"
#include "core/report/printer_state.h"
#include "core/report/text_page_device.h"

using namespace domora;

namespace {

// Records the footers a job draws and can refuse pages.
class FooterRecorder : public TextPageDevice {
public:
    struct Footer {
        int x1, y1, x2, y2, pen, textRight, textTop;
        std::string text;
    };
    std::vector<Footer> footers;
    bool refuseDocument = false;

    // When refusing, the base class is not called, so no document is opened on the grid.
    bool startDocument(std::string_view name) override {
        return !refuseDocument && TextPageDevice::startDocument(name);
    }
    void drawFooter(int x1, int y1, int x2, int y2, int pen, int textRight, int textTop,
                    std::string_view text) override {
        // The text is copied because a string_view need not outlive the call. Passing the call on
        // keeps the footer on the character grid as well, so a test can compare pixels with cells.
        footers.push_back({x1, y1, x2, y2, pen, textRight, textTop, std::string(text)});
        TextPageDevice::drawFooter(x1, y1, x2, y2, pen, textRight, textTop, text);
    }
};

// The cell counts are rounded down: 3508 / 47 gives 74 lines and 2480 / 25 gives 99 characters.
// The margin of 20 mm is about 236 pixels, which makes 9 whole columns.
TEST(PrinterState, TakesTheGridOfA4At300DpiWithTheFourMillimetreFont) {
    PrinterState printer;
    TextPageDevice device;
    ScriptedDialogue ui;
    ASSERT_TRUE(printer.startPrintJob(&device, true, ui));
    EXPECT_EQ(printer.fontHeight(), 47); // rnd(4 × 3508 / 297)
    EXPECT_EQ(printer.lineHeight(), 47);
    EXPECT_EQ(printer.charWidth(), 25);
    EXPECT_EQ(printer.linesPerPage(), 74);
    EXPECT_EQ(printer.charsPerLine(), 99);
    EXPECT_EQ(printer.columnsOf(20), 9); // the report's left margin
    EXPECT_EQ(printer.usableHeight(), 3508 - 2 * 47);
    EXPECT_TRUE(printer.endPrintJob());
    EXPECT_EQ(ui.beepCount(), 0);
}

// The second argument of startPrintJob asks for the page frame. A footer is drawn when its page is
// finished: the first by newPage, the second by endPrintJob, so both must run before the records
// are read.
TEST(PrinterState, WithoutOffsetTheFooterFrameIsTwoMillimetresFromTheEdges) {
    PrinterState printer;
    FooterRecorder device;
    ScriptedDialogue ui;
    ASSERT_TRUE(printer.startPrintJob(&device, true, ui));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.endPrintJob());
    ASSERT_EQ(device.footers.size(), 2u);
    const FooterRecorder::Footer& f = device.footers[0];
    EXPECT_EQ(f.x1, 24);          // rnd(2 × 2480 / 210)
    EXPECT_EQ(f.x2, 2480 - 24);
    EXPECT_EQ(f.y2, 3508 - 24);   // rnd(3508 − 2 × 3508 / 297)
    // The usable height is 3508 - 94 = 3414, and 3 mm are 35 pixels, which puts the frame at 3379.
    EXPECT_EQ(f.y1, 3414 - 35);   // usable height less 3 mm
    EXPECT_EQ(f.pen, 3);          // 0.25 mm
    EXPECT_EQ(f.textRight, 2480 - 118);
    // The text begins at 3414, and 3414 / 47 rounded down is the grid row 72 read below.
    EXPECT_EQ(f.textTop, 3379 + 47 - 12);
    EXPECT_EQ(f.text, "Seite: 1");
    EXPECT_EQ(device.footers[1].text, "Seite: 2");
    EXPECT_EQ(device.pages().size(), 2u);
    // The grid puts the text where the paper has it: its last cell ends at textRight.
    const std::string footer = device.pages()[1][72];
    EXPECT_EQ(footer, std::string(86, ' ') + "Seite: 2");
    // Whole-number division: 2362 / 25 = 94, the same as 86 blanks and 8 characters.
    EXPECT_EQ(int(footer.size()), f.textRight / printer.charWidth());
}

// The refused second start must not disturb the job in progress, which still ends normally. Only
// then is the other device accepted.
TEST(PrinterState, ASecondJobOrNoPrinterBeepsAndStartsNothing) {
    PrinterState printer;
    TextPageDevice device, other;
    ScriptedDialogue ui;
    EXPECT_FALSE(printer.startPrintJob(nullptr, true, ui));
    EXPECT_EQ(ui.beepCount(), 1);
    ASSERT_TRUE(printer.startPrintJob(&device, true, ui));
    EXPECT_FALSE(printer.startPrintJob(&other, true, ui));
    EXPECT_EQ(ui.beepCount(), 2);
    EXPECT_TRUE(printer.endPrintJob());
    EXPECT_TRUE(printer.startPrintJob(&other, false, ui));
    EXPECT_TRUE(printer.endPrintJob());
}

// The refusal leaves no half-started job behind, and unlike a missing printer it makes no beep.
TEST(PrinterState, ADocumentTheDeviceRefusesEndsTheJobAtOnce) {
    PrinterState printer;
    FooterRecorder device;
    device.refuseDocument = true;
    ScriptedDialogue ui;
    EXPECT_FALSE(printer.startPrintJob(&device, true, ui));
    EXPECT_FALSE(printer.running());
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(ui.events().empty());
}

// Printing without a job has to be harmless, and ending one that never began counts as success.
TEST(PrinterState, OutputIsDroppedWhileNoDocumentIsOpen) {
    PrinterState printer;
    printer.printText(0, 0, "x");
    printer.printRule(-1, 0, 0, 0);
    EXPECT_FALSE(printer.newPage());
    EXPECT_TRUE(printer.endPrintJob());
}

TEST(PrinterState, CancellingFailsTheNextPageAndDropsTheRest) {
    PrinterState printer;
    FooterRecorder device;
    ScriptedDialogue ui;
    ASSERT_TRUE(printer.startPrintJob(&device, true, ui));
    printer.printText(0, 0, "erste Seite");
    printer.abort();
    // Cancelling takes effect here: the page is not ejected, so neither a footer nor the text
    // already printed reaches the device's pages.
    EXPECT_FALSE(printer.newPage());
    EXPECT_FALSE(printer.printing());
    printer.printText(0, 1, "verloren");
    EXPECT_TRUE(printer.endPrintJob());
    EXPECT_TRUE(device.footers.empty());
    EXPECT_TRUE(device.pages().empty()); // the document was dropped
    // The next job starts afresh.
    ASSERT_TRUE(printer.startPrintJob(&device, true, ui));
    // The cancelled state must not carry over, or the new job would fail at its first page.
    EXPECT_FALSE(printer.aborted());
    EXPECT_TRUE(printer.endPrintJob());
}

TEST(PrinterState, RulesAndNumbersLandInTheirCells) {
    PrinterState printer;
    TextPageDevice device;
    ScriptedDialogue ui;
    ASSERT_TRUE(printer.startPrintJob(&device, false, ui));
    // Column -1 stands for the full width of 99 cells, and the height of 2 makes a box over rows 0
    // to 2. With a height of 0 the next rule is a plain line from column 5 to column 10.
    printer.printRule(-1, 0, 0, 2);
    printer.printRule(5, 4, 10, 0);
    // The field covers columns 3 to 8, so the four digits of 1250 end at column 8. The wider
    // number below starts at column 3 and runs past its field instead of being cut.
    printer.printNumber(3, 1, 6, 1250);
    printer.printNumber(3, 3, 2, 123456); // wider than its field
    printer.printText(7, 4, "xy");         // text wins over a rule
    ASSERT_TRUE(printer.endPrintJob());
    const std::vector<std::string> rows = device.pages().at(0);
    EXPECT_EQ(rows[0], "+" + std::string(97, '-') + "+");
    EXPECT_EQ(rows[1], "|    1250" + std::string(89, ' ') + "|");
    EXPECT_EQ(rows[2], rows[0]);
    EXPECT_EQ(rows[3], "   123456");
    EXPECT_EQ(rows[4], "     --xy--");
    EXPECT_EQ(rows[72], ""); // no page frame
}

} // namespace

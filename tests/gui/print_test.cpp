// Printing in the windows: the PDF device's grid, the print selection, the printer choice and
// the cancel dialog, and the print commands of the main window.

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "../../bench/forty_year_financing.h"
#include "core/base/message_lines.h"
#include "core/base/scripted_dialogue.h"
#include "core/report/plan_report.h"
#include "core/report/printer_choice.h"
#include "core/report/printer_state.h"
#include "core/report/text_page_device.h"
#include "gui/print/painter_page_device.h"
#include "gui/print/pdf_output.h"
#include "gui/print/print_dialogs.h"
#include "gui/print/printer_access.h"
#include "gui/print/report_printing.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

namespace {

// The result of saving is not looked at, so a picture that cannot be written does not fail a test.
void shoot(QWidget& w, const QString& name) {
    // Pictures of what the tests show go into the build folder.
    w.grab().save(QStringLiteral(DOMORA_BINARY_DIR "/%1.png").arg(name));
}

// The boxes are named by their control number. As the selection test shows, 202, 204 and 205
// belong to the sections at index 1, 3 and 4, and 206 stands for the whole report.
QCheckBox* box(QWidget& dialog, int control) {
    return dialog.findChild<QCheckBox*>(QString::number(control));
}

// "Drucken" with the report's first part ticked, onto the printer: what the message box
// said, or nothing when the dialogs did not end.
std::optional<QString> printAndReadMessage(MainWindow& w) {
    QString said;
    ModalDriver driver;
    // The first dialog is the print selection: one section is ticked and button 1 sends it to the
    // printer.
    driver.then([](QWidget* modal) {
        box(*modal, 201)->click();
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    driver.then([&](QWidget* modal) {
        // If the second dialog is no message box, nothing is read from it and the text stays
        // empty.
        if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            said = message->text();
            message->accept();
        }
    });
    driver.start();
    w.runCommand(Command::Print);
    // Dialogs that did not all appear give nullopt, which a caller can tell apart from a message
    // box with an empty text.
    if (!driver.done())
        return std::nullopt;
    return said;
}

// Gives the workspace the least it needs for a report: one entry in each of the three lists,
// picked in each area. The financing holds a single mortgage of 100000, paid out in full from
// January 1994.
void pickAll(Workspace& ws) {
    auto person = std::make_unique<PersonRecord>();
    person->entryName.setText("Familie Test");
    ws.plan.lists[0].add(makeEntry("Familie Test", std::move(person)));
    ws.plan.lists[1].add(makeEntry("Haus", std::make_unique<PropertyRecord>()));
    auto credits = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->loanAmount = m->payoutAmount = 100000;
    m->valueDate = MonthDate::fromMonthYear(1, 1994);
    credits->put(1, std::move(m));
    ws.plan.lists[2].add(makeEntry("Bank", std::move(credits)));
    // The lists have to be filled before this loop, because each pick takes the first entry of its
    // area.
    for (std::size_t a = 0; a < kAreaCount; ++a)
        ws.plan.selections[a].pick(ws.plan.lists[a].at(0));
}

// The report of a household, a house and six credits whose fixed periods run for decades: many
// pages of tables under rules and frames, in all the report's fonts.
void pickLongReport(Workspace& ws) {
    auto person = std::make_unique<PersonRecord>();
    person->buyer.salaryMonths = 1300;
    person->buyer.monthlySalary = 6000;
    ws.plan.lists[0].add(makeEntry("Familie Müller", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->goal = Goal::Buy;
    property->priceOrSiteCosts = 500000;
    property->livingArea = 140;
    property->rentedArea = 40;
    property->moveInDate = MonthDate::fromMonthYear(6, 1994);
    ws.plan.lists[1].add(makeEntry("Haus", std::move(property)));
    auto credits = std::make_unique<CreditList>(bench::fortyYearFinancing());
    // Fixed periods of 300 and 240 months, 25 and 20 years, make the tables long enough for the
    // page count the comparison test asks for. Credits 1 and 2 of the shared financing have to be
    // mortgages for this.
    credits->creditAt<MortgageCredit>(1)->fixedRateMonths = 300;
    credits->creditAt<MortgageCredit>(2)->fixedRateMonths = 240;
    ws.plan.lists[2].add(makeEntry("Sechs Kredite", std::move(credits)));
    for (std::size_t a = 0; a < kAreaCount; ++a)
        ws.plan.selections[a].pick(ws.plan.lists[a].at(0));
}

// Passes everything on, but ends the device's text run after every field (a font change
// does), so that each field is drawn on its own, over its own background.
class FieldByField final : public PageDevice {
public:
    // Only a reference is kept, so the wrapped device has to outlive this object.
    explicit FieldByField(PageDevice& device) : d_(device) {}
    DeviceCaps caps() const override { return d_.caps(); }
    void createFonts(int cellHeight) override { d_.createFonts(cellHeight); }
    // The font is noted before it is passed on, because endRun has to come back to it after each
    // field.
    CellMetrics selectFont(PrintFont font) override {
        font_ = font;
        return d_.selectFont(font);
    }
    // Goes through selectFont instead of the device's own default call, so that the noted font
    // stays the one really selected.
    CellMetrics selectDefaultFont() override { return selectFont(PrintFont::Normal); }
    void deleteFonts() override { d_.deleteFonts(); }
    bool startDocument(std::string_view name) override { return d_.startDocument(name); }
    bool newFrame() override { return d_.newFrame(); }
    bool endDocument() override { return d_.endDocument(); }
    void abortDocument() override { d_.abortDocument(); }
    void pumpEvents() override { d_.pumpEvents(); }
    // The text is drawn first and the run ended afterwards, so the next field cannot be joined to
    // this one.
    void drawText(int x, int y, std::string_view text) override {
        d_.drawText(x, y, text);
        endRun();
    }
    void drawTextRightAligned(int x, int y, std::string_view text) override {
        d_.drawTextRightAligned(x, y, text);
        endRun();
    }
    // Lines, rectangles and pictures carry no text and are passed on without ending a run. The
    // footer does carry text and ends it like a field.
    void drawLine(int x1, int y1, int x2, int y2, int pen) override {
        d_.drawLine(x1, y1, x2, y2, pen);
    }
    void drawRect(int x1, int y1, int x2, int y2, int pen) override {
        d_.drawRect(x1, y1, x2, y2, pen);
    }
    void drawFooter(int x1, int y1, int x2, int y2, int pen, int textRight, int textTop,
                    std::string_view text) override {
        d_.drawFooter(x1, y1, x2, y2, pen, textRight, textTop, text);
        endRun();
    }
    void drawPicture(int x, int y, int w, int h, const PixelPicture& picture) override {
        d_.drawPicture(x, y, w, h, picture);
    }

private:
    // Selects another font and then the noted one again, since choosing the same font twice might
    // not count as a change. With Normal noted the detour goes over Bold, with any other font over
    // Normal. Afterwards the device has the font the report expects.
    void endRun() {
        d_.selectFont(font_ == PrintFont::Normal ? PrintFont::Bold : PrintFont::Normal);
        d_.selectFont(font_);
    }
    PageDevice& d_;
    PrintFont font_ = PrintFont::Normal;
};

// The pages of a PDF as pdftoppm draws them at 100 dpi, one image file each.
QList<QByteArray> pageImages(const QByteArray& pdf, const QString& dir, const QString& name) {
    QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    // A short write counts as a failure like a file that does not open. The empty list returned
    // then is caught by the caller's check of the page count.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                                file.fileName(), dir + QLatin1Char('/') + name});
    // Covers a program that does not start, one that takes longer than two minutes and one that
    // reports an error.
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QByteArray> pages;
    // pdftoppm pads the page numbers with zeros to equal length, so the order by name is the order
    // of the pages. The prefix in the filter keeps two documents in the same folder apart.
    for (const QString& page :
         QDir(dir).entryList({name + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name)) {
        QFile image(dir + QLatin1Char('/') + page);
        // A page that cannot be read leaves an empty entry instead of being dropped, so the pages
        // after it keep their positions.
        pages.append(image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray());
    }
    return pages;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    // The rows differ in resolution alone: lines per page and characters per line have to come out
    // the same at 300 and at 1200 dpi.
    void pdfDeviceHasTheGridOfTheText_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("1200 dpi") << 1200;
    }
    void pdfDeviceHasTheGridOfTheText() {
        QFETCH(int, dpi);
        QByteArray bytes;
        // The buffer, the writer and the device each use the one declared before them. Being
        // destroyed in reverse order, none of them outlives what it draws on.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPdfPage(writer, dpi);
        PainterPageDevice device(writer);
        PrinterState pdf, text;
        TextPageDevice textDevice;
        ScriptedDialogue ui;
        // The text device serves as the measure. Both jobs are started with the same options, and
        // then the PDF's grid has to agree with the text's in lines, characters and columns.
        QVERIFY(pdf.startPrintJob(&device, true, ui));
        QVERIFY(text.startPrintJob(&textDevice, true, ui));
        QCOMPARE(pdf.linesPerPage(), text.linesPerPage());
        QCOMPARE(pdf.charsPerLine(), text.charsPerLine());
        QCOMPARE(pdf.columnsOf(20), text.columnsOf(20));
        QCOMPARE(pdf.offsetX().toDouble(), 0.0);
        pdf.printText(3, 4, "Finanzplan:");
        QVERIFY(pdf.endPrintJob());
        QVERIFY(text.endPrintJob());
        QCOMPARE(device.pagesStarted(), 1); // the last break leaves no empty page
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(!reportFontFamily().isEmpty());
    }

    // Single boxes and the box for the whole report exclude each other. The test ticks two
    // sections, then 206, then 205, and after each change compares the boxes with the sections the
    // dialog returns.
    void selectionFollowsTheBoxes() {
        PrintSelectionDialog dialog(false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Velta Domora - Druck"));
        QVERIFY(!dialog.sections().any());
        box(dialog, 202)->click();
        box(dialog, 204)->click();
        QCOMPARE(dialog.sections().on,
                 (std::array<bool, kReportSectionCount>{false, true, false, true, false, false}));
        shoot(dialog, QStringLiteral("print_selection"));
        // Ticking 206 clears the single boxes, yet the dialog now reports all sections; the
        // sections therefore cannot be read from boxes 201 to 205 alone.
        box(dialog, 206)->click();
        QVERIFY(!box(dialog, 202)->isChecked());
        QVERIFY(!box(dialog, 204)->isChecked());
        QCOMPARE(dialog.sections().on, ReportSections::all().on);
        // The other direction: a single box clears 206, and what remains is section 5 by itself,
        // not the whole report less one.
        box(dialog, 205)->click();
        QVERIFY(!box(dialog, 206)->isChecked());
        QCOMPARE(dialog.sections().on,
                 (std::array<bool, kReportSectionCount>{false, false, false, false, true, false}));
        // The PDF button closes the dialog as accepted, just as printing would. Only target()
        // tells the caller where the report is to go.
        dialog.findChild<QPushButton*>(QStringLiteral("pdf"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.target() == PrintSelectionDialog::Target::Pdf);
    }

    void printerChoiceListsPortsAndRefusesAnUnusablePrinter() {
        PrinterState state;
        // The state names a printer and port from the list below, so that the dialog has something
        // to preselect.
        state.device = "Tinte";
        state.port = "ipp://drucker/ipp";
        PrinterAccess printers;
        ScriptedDialogue ui;
        PrintModule* print = printers.module(ui);
        QVERIFY(print);
        PrinterChoiceDialog dialog(state,
                                   {{"Laser", "HP", {"usb://a", "socket://b", "lpd://c"}},
                                    {"Tinte", "Canon", {"ipp://drucker/ipp"}}},
                                   *print, ui);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Druckerauswahl"));
        // Each port makes an entry of its own: three for "Laser" and one for "Tinte" give four,
        // and the last of them, the one in the state, is preselected.
        QCOMPARE(dialog.combo()->count(), 4);
        QCOMPARE(dialog.combo()->currentText(), QStringLiteral("Tinte an ipp://drucker/ipp"));
        shoot(dialog, QStringLiteral("printer_choice"));
        dialog.combo()->setCurrentIndex(1);
        dialog.accept(); // no such queue on this machine
        // The choice is stored although the printer cannot be opened. What marks the failure is
        // the available flag and the single message.
        QCOMPARE(QString::fromStdString(state.device), QStringLiteral("Laser"));
        QCOMPARE(QString::fromStdString(state.port), QStringLiteral("socket://b"));
        QVERIFY(!state.available);
        QCOMPARE(ui.messageTexts().size(), std::size_t(1));
    }

    void noPrinterAtAll() {
        PrinterState state;
        state.defaultPending = true;
        PrinterAccess printers;
        ScriptedDialogue ui;
        PrintModule* print = printers.module(state, ui); // whatever the machine has; no crash
        QVERIFY(print);
        // Asking for the module together with the state settles the question of the default
        // printer, whatever the answer was.
        QVERIFY(!state.defaultPending);
        // The machine may have a default printer, which would have set this flag. Clearing it
        // makes the rest of the test independent of the machine.
        state.available = false;
        QVERIFY(!print->openPrinter(state));
        PrinterChoiceDialog dialog(state, {}, *print, ui);
        // Accepting an empty list has to give a message and leave the state without a printer. The
        // count of one also shows that the calls before it said nothing.
        QCOMPARE(dialog.combo()->count(), 0);
        dialog.accept();
        QCOMPARE(ui.messageTexts().size(), std::size_t(1));
        QVERIFY(!state.available);
    }

    // No job is started here: the dialog acts on the printer state alone. Its button marks the
    // state as aborted and beeps once.
    void cancelDialogStopsTheJob() {
        PrinterState state;
        ScriptedDialogue ui;
        QWidget parent;
        parent.show();
        PrintCancelDialog cancel(state, ui, &parent);
        QVERIFY(QTest::qWaitForWindowExposed(&cancel));
        QCOMPARE(cancel.windowTitle(), QStringLiteral("\"Velta\" druckt..."));
        shoot(cancel, QStringLiteral("print_cancel"));
        cancel.findChild<QPushButton*>(QStringLiteral("2"))->click();
        QVERIFY(state.aborted());
        QCOMPARE(ui.beepCount(), 1);
    }

    void mainWindowSavesTheReportAsPdf() {
        Workspace ws;
        pickAll(ws);
        MainWindow w(ws);
        QVERIFY(w.action(Command::Print)->isEnabled());
        QVERIFY(w.action(Command::PrintSetup)->isEnabled());
        QCOMPARE(w.action(Command::SaveReportPdf)->text(), QStringLiteral("Als &PDF speichern..."));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bericht"));
        QString suggestion;
        // Takes the place of the file dialog: it notes the suggested name and answers with a path
        // of the test's own. That path has no extension, so "bericht" has to end up on disk as
        // "bericht.pdf".
        w.printing().setPdfPathAsker([&](const QString& suggested) {
            suggestion = suggested;
            return path;
        });
        ModalDriver driver;
        driver.then([](QWidget* modal) {
            box(*modal, 206)->click();
            shoot(*modal, QStringLiteral("print_selection_all"));
            modal->findChild<QPushButton*>(QStringLiteral("pdf"))->click();
        });
        driver.start();
        w.runCommand(Command::SaveReportPdf);
        QVERIFY(driver.done());
        // The plan was never given a name, so the suggestion is made from the name of an unnamed
        // plan.
        QCOMPARE(QFileInfo(suggestion).fileName(), QStringLiteral("unbenannt.pdf"));
        QVERIFY(QFileInfo(suggestion).isAbsolute()); // not in the working directory
        QFile pdf(path + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    // The report's fields drawn as text runs per line look exactly as the same fields drawn one
    // by one: every page image the same, pixel for pixel.
    void reportPdfLooksAsDrawnFieldByField() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        Workspace ws;
        pickLongReport(ws);
        ScriptedDialogue dialogue;
        // Both documents are made from the same workspace with the same sections, so the way the
        // fields reach the device is the one difference between them.
        const std::optional<QByteArray> runs = printToPdf([&](PageDevice& device) {
            return runPlanReport(ws.printer, &device, ws, ReportSections::all(), dialogue);
        });
        const std::optional<QByteArray> fields = printToPdf([&](PageDevice& device) {
            // The wrapper lives for one run of the report and has to be created inside the
            // callback, where the PDF's device exists.
            FieldByField oneByOne(device);
            return runPlanReport(ws.printer, &oneByOne, ws, ReportSections::all(), dialogue);
        });
        QVERIFY(runs && fields);
        QVERIFY(runs->size() < fields->size()); // the runs did join fields
        QTemporaryDir dir;
        const QList<QByteArray> expected = pageImages(*fields, dir.path(), QStringLiteral("f"));
        const QList<QByteArray> actual = pageImages(*runs, dir.path(), QStringLiteral("r"));
        // This also guards the comparison itself: had drawing the pages failed for both documents,
        // two empty lists would count as equal.
        QVERIFY(expected.size() > 40);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype page = 0; page < expected.size(); ++page)
            QVERIFY2(actual[page] == expected[page],
                     qPrintable(QStringLiteral("page %1").arg(page + 1)));
    }

    // The PDF's save dialog starts beside the open plan, else in the documents folder, else
    // at home.
    void reportDialogStartsWhereTheUsersFilesAre_data() {
        // The two flags say which folders exist under a temporary directory, and the expected path
        // is relative to it. An unsaved plan goes to the documents folder even when the data
        // folder is there; a named plan goes there only when the data folder is missing.
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("dataFolder");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("saved plan") << "Beispielplan" << true << true << "data/Beispielplan.pdf";
        QTest::newRow("unsaved plan") << "unbenannt" << true << true << "home/Documents/unbenannt.pdf";
        QTest::newRow("no data folder")
            << "Beispielplan" << false << true << "home/Documents/Beispielplan.pdf";
        QTest::newRow("no documents folder") << "unbenannt" << true << false << "home/unbenannt.pdf";
    }
    void reportDialogStartsWhereTheUsersFilesAre() {
        QFETCH(QString, plan);
        QFETCH(bool, dataFolder);
        QFETCH(bool, documents);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("home/.config"));
        if (dataFolder)
            QDir(dir.path()).mkpath(QStringLiteral("data"));
        if (documents)
            QDir(dir.path()).mkpath(QStringLiteral("home/Documents"));
        // The environment belongs to the whole process, and the tests after this one run in it
        // too, so the old values are kept for putting back.
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());
        // QStandardPaths reads the user's folder settings from the configuration directory.
        // Pointing it to an empty one keeps the settings of whoever runs the test from deciding
        // where the documents are.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("home/.config")).toLocal8Bit());
        Workspace ws;
        pickAll(ws);
        ws.plan.name = plan.toStdString();
        ws.dataDirectory = dir.filePath(QStringLiteral("data")).toStdString();
        ScriptedDialogue ui;
        QWidget window;
        ReportPrinting printing(ws, ui, &window);
        QString suggestion;
        printing.setPdfPathAsker([&](const QString& suggested) {
            suggestion = suggested;
            return QString(); // cancelled
        });
        ModalDriver driver;
        driver.then([](QWidget* modal) {
            modal->findChild<QPushButton*>(QStringLiteral("pdf"))->click();
        });
        driver.start();
        printing.print(true);
        // The environment is put back before the first check, because a failing QVERIFY leaves the
        // function at once.
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QVERIFY(driver.done());
        QCOMPARE(suggestion, dir.filePath(expected));
    }

    // A module that cannot be used is said in the product's words, each time it is needed.
    void aMissingPrintModuleIsSaid_data() {
        // Three ways to fail: the file does not exist, it exists but is no library, or it is a
        // library but not the print module. Each has to end in the same message.
        QTest::addColumn<QString>("file");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/libdomora_print.so");
        QTest::newRow("not a library") << QStringLiteral(DOMORA_SOURCE_DIR "/README.md");
        QTest::newRow("another module") << QStringLiteral(DOMORA_BINARY_DIR "/lib/libdomora_pdf.so");
    }
    void aMissingPrintModuleIsSaid() {
        QFETCH(QString, file);
        PrinterAccess printers(file.toStdString());
        ScriptedDialogue ui;
        QVERIFY(!printers.module(ui));
        PrinterState state;
        state.defaultPending = true;
        // The question of the default printer stays open when the module cannot be loaded, so it
        // can still be asked once a module is there.
        QVERIFY(!printers.module(state, ui));
        QVERIFY(!printers.loaded());
        QVERIFY(state.defaultPending);
        // Two requests give two messages and two beeps: a failure is not passed over in silence
        // the second time.
        QCOMPARE(ui.messageTexts(), (std::vector<std::string>(2, std::string(kPrintModuleMissingText))));
        QCOMPARE(ui.beepCount(), 2);
    }

    // Without the module "Drucken" says why, and the report still goes into a PDF file.
    void withoutThePrintModuleThePdfStillWorks() {
        Workspace ws;
        pickAll(ws);
        MainWindow w(ws);
        // Has to come before the first print command, as the module is loaded when it is first
        // needed.
        w.printing().printers().setModuleFile("/nonexistent/libdomora_print.so");
        const std::optional<QString> said = printAndReadMessage(w);
        QVERIFY(said);
        // The constant is a view with a length of its own, so data and size are passed together
        // instead of relying on a terminating zero.
        QCOMPARE(*said, QString::fromUtf8(kPrintModuleMissingText.data(),
                                         qsizetype(kPrintModuleMissingText.size())));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bericht.pdf"));
        w.printing().setPdfPathAsker([&](const QString&) { return path; });
        ModalDriver pdf;
        pdf.then([](QWidget* modal) {
            box(*modal, 201)->click();
            modal->findChild<QPushButton*>(QStringLiteral("pdf"))->click();
        });
        pdf.start();
        w.runCommand(Command::SaveReportPdf);
        QVERIFY(pdf.done());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        // Writing the PDF succeeded and the print module is still not loaded, so the two ways of
        // output do not depend on each other.
        QVERIFY(!w.printing().printers().loaded());
    }

    void printingWithoutAPrinterSaysSo() {
        Workspace ws;
        pickAll(ws);
        ws.printer.available = false;
        MainWindow w(ws);
        std::optional<QString> said = printAndReadMessage(w);
        QVERIFY(said);
        QVERIFY(!ws.printer.running());
        // No printer at all, or none that can be used: either way the user reads why.
        ScriptedDialogue ui;
        // Asked for only after the message was read. The module tells whether this machine has
        // printers, and that decides which of the two texts the user should have seen.
        PrintModule* print = w.printing().printers().module(ui);
        QVERIFY(print);
        const std::string_view expected =
            print->systemPrinters().empty() ? kNoPrinterText : kPrinterUnusableText;
        const std::string lines = messageLines(expected);
        // Both sides have their line breaks turned into spaces, so the words are compared and not
        // the places where the message box wraps them.
        QCOMPARE(said->replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QString::fromStdString(lines).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"

// The print module is loaded at the first print command, not at start: the main window comes
// up without Qt's print support or CUPS in the process and without asking for the default
// printer; the printer choice loads the module and asks then. One process for both, in this
// order: the first test needs a process that has not printed yet.

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <dlfcn.h>

#include "core/base/installation.h"
#include "core/base/scripted_dialogue.h"
#include "core/report/printer_choice.h"
#include "gui/print/printer_access.h"
#include "gui/shell/main_window.h"
#include "modal_driver.h"

using namespace domora;
using namespace domora::gui;

namespace {

// Whether a library of that name (a soname, or the path it was loaded from) is in the process.
bool inProcess(const std::string& name) {
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

std::vector<std::string> printLibraries() {
    return {"libQt6PrintSupport.so.6", "libcups.so.2",
            installedLibrary(programDirectory(), kPrintModuleFile).string()};
}

} // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowComesUpWithoutPrinting() {
        Workspace ws;
        ws.printer.defaultPending = true;
        MainWindow w(ws);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.printing().printers().loaded());
        QVERIFY(ws.printer.defaultPending);
        for (const std::string& library : printLibraries())
            QVERIFY2(!inProcess(library), library.c_str());
    }

    void thePrinterChoiceLoadsTheModuleAndAsksForTheDefault() {
        Workspace ws;
        ws.printer.defaultPending = true;
        MainWindow w(ws);
        int listed = -1;
        ModalDriver driver;
        driver.then([&](QWidget* modal) {
            if (auto* combo = modal->findChild<QComboBox*>(QString::number(kPrinterChoiceCombo)))
                listed = combo->count();
            modal->findChild<QPushButton*>(QStringLiteral("2"))->click();
        });
        driver.start();
        w.runCommand(Command::PrintSetup);
        QVERIFY(driver.done());
        QVERIFY(w.printing().printers().loaded());
        QVERIFY(!ws.printer.defaultPending);
        for (const std::string& library : printLibraries())
            QVERIFY2(inProcess(library), library.c_str());
        ScriptedDialogue ui;
        PrintModule* print = w.printing().printers().module(ui);
        QVERIFY(print);
        QCOMPARE(listed, int(printerChoiceEntries(print->systemPrinters()).size()));
        // The state holds the system's default printer, or none.
        QCOMPARE(ws.printer.available, !ws.printer.device.empty());
    }

    // "Drucken" asks for the default printer first; on a machine without printers the user
    // reads the same as before.
    void printingAsksForTheDefaultFirst() {
        {
            PrinterAccess printers;
            ScriptedDialogue ui;
            QVERIFY(printers.module(ui));
            if (!printers.module(ui)->systemPrinters().empty())
                QSKIP("this machine has printers: the report would be printed");
        }
        Workspace ws;
        ws.printer.defaultPending = true;
        MainWindow w(ws);
        QString said;
        ModalDriver driver;
        driver.then([&](QWidget* modal) {
            if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                said = message->text();
                message->grab().save(QStringLiteral(DOMORA_BINARY_DIR "/no_printer.png"));
                message->accept();
            }
        });
        driver.start();
        QVERIFY(!w.printing().printToPrinter(ReportSections::all()));
        QVERIFY(driver.done());
        QVERIFY(!ws.printer.defaultPending);
        QVERIFY(!ws.printer.available);
        QVERIFY(said.startsWith(QStringLiteral("Es ist kein Drucker eingerichtet.")));
    }
};

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"

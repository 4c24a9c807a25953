/*
 * Carries out the print commands of the main window. print shows the section choice and sends the
 * same sections either to printToPrinter or, after asking for a path, to printToPdf; both end in
 * the plan report, on different devices. Printing and choosing a printer get the module through
 * printers_ and work on the one PrinterState in the workspace, so a printer chosen earlier is the
 * one the next job uses.
 */
#include "gui/print/report_printing.h"

#include <QApplication>
#include <QFileDialog>

#include "core/base/user_files_folder.h"
#include "core/report/plan_report.h"
#include "core/report/printer_choice.h"
#include "gui/platform/busy_cursor.h"
#include "gui/print/pdf_output.h"
#include "gui/platform/user_folders.h"
#include "gui/print/print_dialogs.h"

namespace domora::gui {

ReportPrinting::ReportPrinting(Workspace& workspace, UserDialogue& dialogue, QWidget* window)
    : workspace_(workspace), dialogue_(dialogue), window_(window) {
    // The window is read when the question is asked, not when the lambda is made. Since the lambda
    // holds `this`, the object must stay where it is as long as this asker is set.
    askPath_ = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(window_, QStringLiteral("Als PDF speichern"),
                                            suggested, QStringLiteral("PDF-Dateien (*.pdf)"));
    };
}

void ReportPrinting::print(bool pdfDefault) {
    PrintSelectionDialog dialog(pdfDefault, window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.target() == PrintSelectionDialog::Target::Printer) {
        printToPrinter(dialog.sections());
        return;
    }
    // The report goes beside the plan it shows; an unsaved plan has no folder yet.
    const std::filesystem::path planFolder =
        workspace_.plan.name == kUnnamedPlan ? std::filesystem::path() : workspace_.dataDirectory;
    const std::filesystem::path folder =
        userFilesFolder({planFolder, documentsFolder(), homeFolder()});
    // A plan named "Haus" is suggested as "Haus.pdf" in that folder.
    QString path = askPath_(
        QString::fromStdString((folder / (workspace_.plan.name + ".pdf")).string()));
    if (path.isEmpty())
        return;
    // "Haus" becomes "Haus.pdf", while "Haus.PDF" stays as it is because case is ignored.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!printToPdf(dialog.sections(), path))
        dialogue_.message("Die PDF-Datei konnte nicht geschrieben werden.", "Fehler!", Buttons::Ok,
                          Icon::Exclamation);
}

bool ReportPrinting::printToPrinter(const ReportSections& sections) {
    PrintModule* print = printers_.module(workspace_.printer, dialogue_);
    if (!print)
        return false;
    // The device is a local and so ends with this function, before the module that printers_
    // keeps, as the module requires.
    const std::unique_ptr<PageDevice> device = print->openPrinter(workspace_.printer);
    if (!device) {
        dialogue_.beep();
        // An empty printer list means there is nothing to print on at all; otherwise printers
        // exist but the one in the state cannot be used.
        dialogue_.message(print->systemPrinters().empty() ? kNoPrinterText : kPrinterUnusableText,
                          kPrinterUnusableCaption, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    BusyCursor busy;
    // The dialog gets the same printer state as the job below, which is how its button reaches the
    // job. As a local it disappears on return, whether the job succeeded or not.
    PrintCancelDialog cancel(workspace_.printer, dialogue_, window_);
    return runPlanReport(workspace_.printer, device.get(), workspace_, sections, dialogue_);
}

bool ReportPrinting::printToPdf(const ReportSections& sections, const QString& path) {
    BusyCursor busy;
    return writeReportPdf(path.toStdString(), workspace_, sections, dialogue_);
}

void ReportPrinting::choosePrinter() {
    PrintModule* print = printers_.module(workspace_.printer, dialogue_);
    if (!print)
        return;
    // The printers are listed anew each time the dialog opens. The result of exec is not needed,
    // because the dialog's accept has already passed the choice to the state.
    PrinterChoiceDialog dialog(workspace_.printer, print->systemPrinters(), *print, dialogue_,
                               window_);
    dialog.exec();
}

} // namespace domora::gui

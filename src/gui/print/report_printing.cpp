#include "gui/print/report_printing.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrinter>

#include "core/report/plan_report.h"
#include "gui/platform/busy_cursor.h"
#include "gui/print/painter_page_device.h"
#include "gui/print/pdf_output.h"
#include "gui/print/print_dialogs.h"

namespace domora::gui {

ReportPrinting::ReportPrinting(Workspace& workspace, UserDialogue& dialogue, QWidget* window)
    : workspace_(workspace), dialogue_(dialogue), window_(window) {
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
    QString path = askPath_(QString::fromStdString(workspace_.plan.name) + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!printToPdf(dialog.sections(), path))
        dialogue_.message("Die PDF-Datei konnte nicht geschrieben werden.", "Fehler!", Buttons::Ok,
                          Icon::Exclamation);
}

bool ReportPrinting::printToPrinter(const ReportSections& sections) {
    QPrinter* printer = setup_.printerFor(workspace_.printer);
    if (!printer) // no printer: the job beeps and nothing is printed
        return runPlanReport(workspace_.printer, nullptr, workspace_, sections, dialogue_);
    PainterPageDevice device(*printer, printer);
    BusyCursor busy;
    PrintCancelDialog cancel(workspace_.printer, dialogue_, window_);
    return runPlanReport(workspace_.printer, &device, workspace_, sections, dialogue_);
}

bool ReportPrinting::printToPdf(const ReportSections& sections, const QString& path) {
    BusyCursor busy;
    return writeReportPdf(path.toStdString(), workspace_, sections, dialogue_);
}

void ReportPrinting::choosePrinter() {
    PrinterChoiceDialog dialog(workspace_.printer, systemPrinters(), setup_, dialogue_, window_);
    dialog.exec();
}

} // namespace domora::gui

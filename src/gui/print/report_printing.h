#pragma once
// The print commands of the main window: "Drucken..." and "Als PDF speichern..." (the
// section choice, then the report on the printer in use or into a PDF file) and "Drucker
// einrichten..." (the printer choice).

#include <QPointer>
#include <QString>
#include <functional>

#include "core/base/dialogue.h"
#include "core/report/plan_report.h"
#include "core/shell/workspace.h"
#include "gui/print/printer_access.h"

class QWidget;

namespace domora::gui {

class ReportPrinting {
public:
    ReportPrinting(Workspace& workspace, UserDialogue& dialogue, QWidget* window);

    // The section choice, then the job. `pdfDefault`: the PDF button is the default.
    void print(bool pdfDefault);
    void choosePrinter();
    // The way to the printer in use, for the other print commands.
    PrinterAccess& printers() { return printers_; }

    // Asks for the PDF file (a save dialog unless replaced); empty: cancelled.
    using PathAsker = std::function<QString(const QString& suggested)>;
    void setPdfPathAsker(PathAsker asker) { askPath_ = std::move(asker); }

    // The report on the printer in use; without one (or with a job running) it beeps and
    // says so.
    bool printToPrinter(const ReportSections& sections);
    bool printToPdf(const ReportSections& sections, const QString& path);

private:
    Workspace& workspace_;
    UserDialogue& dialogue_;
    QPointer<QWidget> window_;
    PrinterAccess printers_;
    PathAsker askPath_;
};

} // namespace domora::gui

// The PDF module's entry point: the report of the workspace's picks, written as a PDF file.

#include "cli/pdf/report_pdf_module.h"
#include "gui/print/pdf_output.h"

extern "C" __attribute__((visibility("default"))) bool
domora_write_report_pdf(const char* path, domora::Workspace* workspace,
                        const domora::ReportSections* sections, domora::UserDialogue* dialogue) {
    return domora::gui::writeReportPdf(path, *workspace, *sections, *dialogue);
}

#pragma once
// The report's PDF output lives in a module of its own, libdomora_pdf.so, which the command
// line loads only for `report --pdf`: linked in, Qt's libraries would be loaded by every
// command and cost each process far more than its work.

#include "core/base/dialogue.h"
#include "core/report/plan_report.h"
#include "core/shell/workspace.h"

// The module's one entry point (it carries its own copy of the engines; the objects passed
// are of the same build).
extern "C" {
using DomoraWriteReportPdf = bool (*)(const char* path, domora::Workspace* workspace,
                                      const domora::ReportSections* sections,
                                      domora::UserDialogue* dialogue);
}
inline constexpr const char* kReportPdfModule = "libdomora_pdf.so";
inline constexpr const char* kReportPdfEntry = "domora_write_report_pdf";

#pragma once
// PDF output of the print jobs: an A4 page at 1200 dpi without margins, the same page grid as
// paper and the character grid. Files are written to a temporary file and renamed into place.

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/base/dialogue.h"
#include "core/report/page_device.h"
#include "core/report/plan_report.h"

class QPdfWriter;

namespace domora::gui {

inline constexpr int kPdfResolution = 1200;

// An A4 page without margins at that resolution.
void setUpPdfPage(QPdfWriter& writer, int resolution = kPdfResolution);

// Runs `print` on a PDF device; the document, or none when `print` reports failure. Works
// without a running application (the command line): one is made for the time it takes.
std::optional<QByteArray> printToPdf(const std::function<bool(PageDevice&)>& print);

// The plan report of the workspace's picks as a PDF file. False when the job failed or the
// file could not be written (the old file, if any, is then left as it was).
bool writeReportPdf(const std::filesystem::path& path, Workspace& workspace,
                    const ReportSections& sections, UserDialogue& dialogue);

} // namespace domora::gui

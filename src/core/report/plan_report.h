#pragma once
// The plan report: the household, the property, the details of each credit, the repayment
// schedules, the tax advantages and the follow-up financing of the picked entries, one section after another on the
// page grid, each section on new pages under the common page header.

#include <array>

#include "core/base/dialogue.h"
#include "core/report/page_grid.h"
#include "core/report/printer_state.h"
#include "core/shell/workspace.h"

namespace domora {

enum class ReportSection { Person, Property, Financing, Schedules, Tax, FollowUp };
inline constexpr int kReportSectionCount = 6;

struct ReportSections {
    std::array<bool, kReportSectionCount> on{};

    static ReportSections all() { return {{true, true, true, true, true, true}}; }
    bool has(ReportSection s) const { return on[std::size_t(s)]; }
    bool any() const;
};

// Prints the selected sections of the workspace's picks on the grid of a running job: the
// schedules are computed first, the tax basis when the tax section comes. False, after a
// beep, when an area has no picked record (nothing is printed then).
bool printPlanReport(PageGrid& grid, Workspace& workspace, const ReportSections& sections,
                     UserDialogue& dialogue);

// The whole print job: starts it on the device with the page frame, prints the report and
// ends the job. False when the job could not start or a page failed.
bool runPlanReport(PrinterState& printer, PageDevice* device, Workspace& workspace,
                   const ReportSections& sections, UserDialogue& dialogue);

} // namespace domora

/*
 * Keeps the tick boxes of the print dialog consistent and turns them into report sections: the
 * form holds the only state, clicks change it, and the sections are read back from it on request.
 */
#include "core/report/print_selection.h"

namespace domora {

namespace {

// Box k must belong to ReportSection k: sections() stores the flags by this index, so reordering
// the table would print the wrong sections.
constexpr int sectionControl(int k) {
    return kPrintSelectionBoxes[std::size_t(k)].control;
}

bool isSectionBox(int control) {
    for (int k = 0; k < kReportSectionCount; ++k)
        if (sectionControl(k) == control)
            return true;
    return false;
}

} // namespace

void PrintSelection::clicked(int control, bool checked) {
    if (control == PrintSelectionControl::All) {
        form_.setChecked(PrintSelectionControl::All, checked);
        if (checked)
            for (int k = 0; k < kReportSectionCount; ++k)
                form_.setChecked(sectionControl(k), false);
        return;
    }
    if (!isSectionBox(control))
        return;
    form_.setChecked(control, checked);
    form_.setChecked(PrintSelectionControl::All, false);
}

ReportSections PrintSelection::sections() const {
    if (form_.checked(PrintSelectionControl::All))
        return ReportSections::all();
    ReportSections s;
    for (int k = 0; k < kReportSectionCount; ++k)
        s.on[std::size_t(k)] = form_.checked(sectionControl(k));
    return s;
}

} // namespace domora

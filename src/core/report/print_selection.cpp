#include "core/report/print_selection.h"

namespace domora {

void PrintSelection::clicked(int control, bool checked) {
    if (control == PrintSelectionControl::All) {
        form_.setChecked(PrintSelectionControl::All, checked);
        if (checked)
            for (int box = PrintSelectionControl::Person; box <= PrintSelectionControl::Tax; ++box)
                form_.setChecked(box, false);
        return;
    }
    if (control < PrintSelectionControl::Person || control > PrintSelectionControl::Tax)
        return;
    form_.setChecked(control, checked);
    form_.setChecked(PrintSelectionControl::All, false);
}

ReportSections PrintSelection::sections() const {
    if (form_.checked(PrintSelectionControl::All))
        return ReportSections::all();
    ReportSections s;
    for (int k = 0; k < kReportSectionCount; ++k)
        s.on[std::size_t(k)] = form_.checked(PrintSelectionControl::Person + k);
    return s;
}

} // namespace domora

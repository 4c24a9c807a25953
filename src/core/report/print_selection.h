#pragma once
// Dialog 103 "Velta Domora - Druck": which sections of the plan report to print. Each
// section's flag follows its box; "alles drucken" clears the section boxes and stands for all
// sections while it is ticked. The boxes stand in section order, "alles drucken" last.

#include <array>
#include <string_view>

#include "core/forms/form.h"
#include "core/report/plan_report.h"

namespace domora {

inline constexpr int kPrintSelectionDialog = 103;
inline constexpr std::string_view kPrintSelectionTitle = "Velta Domora - Druck";
inline constexpr std::string_view kPrintSelectionLabel = "Drucke:";

struct PrintSelectionControl {
    enum Id : int {
        Person = 201,
        Property = 202,
        Financing = 203,
        Schedules = 204,
        Tax = 205,
        All = 206,
        FollowUp = 207,
    };
};

struct PrintSelectionBox {
    int control;
    std::string_view label;
};
inline constexpr std::array<PrintSelectionBox, kReportSectionCount + 1> kPrintSelectionBoxes = {{
    {PrintSelectionControl::Person, "persönliche Angaben"},
    {PrintSelectionControl::Property, "Objektbeschreibung"},
    {PrintSelectionControl::Financing, "Finanzierungsformen"},
    {PrintSelectionControl::Schedules, "Tilgungspläne"},
    {PrintSelectionControl::Tax, "Steuervorteile"},
    {PrintSelectionControl::FollowUp, "Anschlussfinanzierung"},
    {PrintSelectionControl::All, "alles drucken"},
}};

class PrintSelection {
public:
    // All boxes clear: no section.
    PrintSelection() = default;

    // A click on a box, after which the box shows `checked`.
    void clicked(int control, bool checked);
    ReportSections sections() const;
    const Form& form() const { return form_; }

private:
    Form form_;
};

} // namespace domora

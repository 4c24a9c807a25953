#pragma once
// Runs the person or the property wizard of an entry in one modal window (the dialog host
// over the core pages). The windows only draw; every rule is the core wizard's.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/forms/help_context.h"
#include "core/plan/financing_plan.h"

namespace domora::gui {

// F1 on a page: the help topic it asks for.
using HelpRequest = std::function<void(int context)>;

// Edits a copy of the area's current record (else of its template, else a new record)
// named `entryName`: the edited record on OK, null on Cancel. The caller puts it into the
// entry and sets the plan's modified flag.
std::unique_ptr<PersonRecord> runPersonWizard(const AreaSelection& selection,
                                              std::string_view entryName, HelpContext& help,
                                              QWidget* parent, const HelpRequest& onHelp = {});
std::unique_ptr<PropertyRecord> runPropertyWizard(const AreaSelection& selection,
                                                  std::string_view entryName, HelpContext& help,
                                                  QWidget* parent, const HelpRequest& onHelp = {});

// The wizard of a new entry of the person or property area (FinancingWindow's runner):
// the entry on OK, with the plan's modified flag set; null on Cancel and for the
// financing area, whose dialog is not a wizard of these.
std::unique_ptr<PlanEntry> runNewEntryWizard(FinancingPlan& plan, DataArea area,
                                             const std::string& name, HelpContext& help,
                                             QWidget* parent, const HelpRequest& onHelp = {});

} // namespace domora::gui

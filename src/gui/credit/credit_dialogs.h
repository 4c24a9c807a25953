#pragma once
// The credits dialog "Kredite" and the credit dialogs it opens, as windows over the core
// dialogs: each one a dialog host, the nested ones modal over the one that opened them.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/credit/credit_list.h"
#include "core/credit/lender_database.h"
#include "core/forms/help_context.h"
#include "core/plan/financing_plan.h"

namespace domora::gui {

// What every opening of the credits dialog needs of the program.
struct CreditDialogsSetup {
    HelpContext& help;
    // The conditions library of button 218 (null: none).
    LenderLibrary* lenders = nullptr;
    // The data directory, asked for at each opening.
    std::function<std::string()> dataPath;
    // F1 on a page.
    std::function<void(int)> onHelp;
};

// Runs the credits dialog on a copy of `source` (null: an empty financing) named
// `entryName`, with the plan's picked household and property for its figures. The edited
// list on OK, null on Cancel. The credit dialogs set the plan's modified flag; Cancel takes
// it back when the plan was unmodified before.
std::unique_ptr<CreditList> runCreditsDialog(QWidget* parent, const CreditList* source,
                                             const std::string& entryName, FinancingPlan& plan,
                                             const CreditDialogsSetup& setup);

// The financing area's new-entry step: the credits dialog on an empty list (or a copy of the
// template entry's list); the new entry on OK, with the plan marked modified.
std::unique_ptr<PlanEntry> runNewFinancingEntry(QWidget* parent, FinancingPlan& plan,
                                                const std::string& name,
                                                const CreditDialogsSetup& setup);

} // namespace domora::gui

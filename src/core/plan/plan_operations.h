#pragma once
// Save, save as, open and delete of plans: the plan list in the private INI file names the
// plan files in the data directory. The shell shows the dialogs (PlanDialogs) and, after a
// successful save as or open, the plan name; an opened plan's areas reload their lists.

#include <string_view>

#include "core/base/dialogue.h"
#include "core/plan/financing_plan.h"
#include "core/plan/ini_store.h"
#include "core/plan/plan_dialogs.h"
#include "core/plan/save_result.h"

namespace domora {

// Shows a dialog and returns once the user has closed it.
class PlanDialogs {
public:
    virtual ~PlanDialogs() = default;
    virtual void run(SavePlanDialog& dialog) = 0;
    virtual void run(OpenPlanDialog& dialog) = 0;
    virtual void run(DeletePlanDialog& dialog) = 0;
};

struct PlanFiles {
    IniStore& store;
    UserDialogue& ui;
    PlanDialogs& dialogs;
};

// "Finanzplan &speichern": a plan that was never saved runs save as. Otherwise the plan is
// written into the file of every key of the plan list that bears its name (files that exist
// only); the last write counts. No such key, or a failed last write: a beep. Saved clears the
// modified flag.
SaveResult savePlan(FinancingPlan& plan, PlanFiles& files);

// "Finanzplan speichern &unter...": dialog 107 names the file, which is then written. A failed
// write beeps and changes nothing in the plan. On success the plan takes the name the plan list
// gives the file's key and the modified flag is cleared. Cancelled when the dialog gave no name.
SaveResult savePlanAs(FinancingPlan& plan, PlanFiles& files);
// The steps after the dialog, for the file name it gave.
SaveResult savePlanAsFile(FinancingPlan& plan, PlanFiles& files, std::string_view fileName);

enum class OpenResult { Opened, Cancelled, Failed };

// "Finanzplan &öffnen..." (after the question about unsaved changes): dialog 106 picks the plan,
// which is then read. A file that cannot be read beeps and changes nothing. Opened: the plan
// name is the key's name in the plan list, the lists are the ones read (each area picks its
// last entry) and the modified flag is cleared.
OpenResult openPlan(FinancingPlan& plan, PlanFiles& files);
// The steps after the dialog, for the key it gave.
OpenResult openPlanKey(FinancingPlan& plan, PlanFiles& files, std::string_view key);

// "Finanzplan &löschen...": dialog 106 deletes plans until it is closed. The plan in memory is
// not touched, even when its file is deleted.
void deletePlans(PlanFiles& files);

} // namespace domora

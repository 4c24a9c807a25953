#pragma once
// The question about unsaved changes that new plan, open and closing ask first.

#include <functional>

#include "core/base/dialogue.h"
#include "core/plan/save_result.h"

namespace domora {

enum class UnsavedChangesAction { NewPlan, OpenPlan, Close };

struct SaveSteps {
    std::function<SaveResult()> save;   // under the plan's name
    std::function<SaveResult()> saveAs; // for a plan that was never saved
};

// Asks when the plan has unsaved changes and saves on yes (save as for "unbenannt").
// Returns true when the action may go on; a save that failed or was cancelled keeps the plan
// and stops it.
bool settleUnsavedChanges(UnsavedChangesAction action, bool modified, bool neverSaved,
                          UserDialogue& ui, const SaveSteps& steps);

} // namespace domora

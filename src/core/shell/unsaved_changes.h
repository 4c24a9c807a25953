#pragma once
// The question about unsaved changes that new plan, open and closing ask first.

#include <functional>

#include "core/base/dialogue.h"

namespace domora {

enum class UnsavedChangesAction { NewPlan, OpenPlan, Close };

// How a save attempt ended. Save as that the user cancelled did not fail.
enum class SaveResult { Saved, Cancelled, Failed };

struct SaveSteps {
    std::function<SaveResult()> save;   // under the plan's name
    std::function<SaveResult()> saveAs; // for a plan that was never saved
};

// Asks when the plan has unsaved changes and saves on yes (save as for "unbenannt").
// Returns true when the action may go on; a failed save keeps the plan and stops it.
bool settleUnsavedChanges(UnsavedChangesAction action, bool modified, bool neverSaved,
                          UserDialogue& ui, const SaveSteps& steps);

} // namespace domora

#include "core/shell/unsaved_changes.h"

#include "core/base/application_title.h"

namespace domora {

bool settleUnsavedChanges(UnsavedChangesAction action, bool modified, bool neverSaved,
                          UserDialogue& ui, const SaveSteps& steps) {
    if (!modified)
        return true;
    const bool closing = action == UnsavedChangesAction::Close;
    const char* text =
        closing ? "Finanzplan wurde nicht gespeichert!\n\n\rSoll jetzt gespeichert werden ?"
                : "Finanzplan wurde nicht gespeichert!\n\n\rZuerst Speichern ?";
    // Every one of them can be cancelled, so that no single key (Escape) throws changes away.
    switch (ui.message(text, kApplicationTitle, Buttons::YesNoCancel, Icon::Exclamation)) {
    case Answer::Yes: {
        // A save as that the user cancelled saved nothing: the changes stay, and so does the plan.
        const SaveResult r = neverSaved ? steps.saveAs() : steps.save();
        return r == SaveResult::Saved;
    }
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace domora

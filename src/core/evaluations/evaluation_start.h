#pragma once
// What every evaluation does when it opens: with all three areas picked, the schedules of the
// picked financing are computed and the tax basis is prepared, into the workspace.

#include <optional>

#include "core/base/dialogue.h"
#include "core/evaluations/tax_basis.h"
#include "core/shell/workspace.h"

namespace domora {

// False, after a beep, when an area has no picked record; nothing is computed then.
bool prepareEvaluation(Workspace& workspace, UserDialogue& dialogue);

// The inputs of the tax values from the workspace's picks, schedules and basis; none when the
// household or the property is not picked.
std::optional<TaxInputs> taxInputsOf(Workspace& workspace);

// The picked financing's credits, or null.
const CreditList* pickedCredits(const Workspace& workspace);

} // namespace domora

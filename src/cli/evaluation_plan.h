#pragma once
// A plan file opened for an evaluation as the program opens one: the picks made, the
// schedules of the picked financing computed and the tax basis prepared.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/plan_picks.h"
#include "core/shell/workspace.h"

namespace domora::cli {

struct EvaluationPlan {
    std::unique_ptr<Workspace> workspace;
    // The messages the preparation showed (the tax basis warnings).
    std::vector<std::string> warnings;
};

// Picks the entries of the lists and prepares the evaluation. None, with a message, when an
// area has no entry or none of the name asked for. A schedule of an unknown kind is left
// out with a note.
std::optional<EvaluationPlan> prepareEvaluationPlan(PlanLists lists, const EntryPicks& picks,
                                                    std::string_view command, std::ostream& err);

// The same for a plan file.
std::optional<EvaluationPlan> openEvaluationPlan(const std::string& file, const EntryPicks& picks,
                                                 std::string_view command, std::ostream& err);

} // namespace domora::cli

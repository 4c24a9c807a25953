#include "cli/evaluation_plan.h"

#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_start.h"

namespace domora::cli {

std::optional<EvaluationPlan> prepareEvaluationPlan(PlanLists lists, const EntryPicks& picks,
                                                    std::string_view command, std::ostream& err) {
    EvaluationPlan opened{std::make_unique<Workspace>(), {}};
    if (!pickAllThree(opened.workspace->plan, std::move(lists), picks, command, err))
        return std::nullopt;
    ScriptedDialogue dialogue;
    if (!prepareEvaluation(*opened.workspace, dialogue)) {
        err << "domora-cli " << command << ": the picked entries are not of their areas\n";
        return std::nullopt;
    }
    if (dialogue.beepCount() > 0)
        err << "domora-cli " << command << ": a schedule of an unknown kind was left out\n";
    opened.warnings = dialogue.messageTexts();
    return opened;
}

std::optional<EvaluationPlan> openEvaluationPlan(const std::string& file, const EntryPicks& picks,
                                                 std::string_view command, std::ostream& err) {
    std::optional<PlanLists> lists = loadPlanFile(file, command, err);
    if (!lists)
        return std::nullopt;
    return prepareEvaluationPlan(std::move(*lists), picks, command, err);
}

} // namespace domora::cli

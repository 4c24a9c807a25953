#include "core/plan/plan_operations.h"

#include <optional>
#include <string>

#include "core/plan/plan_file.h"
#include "core/plan/plan_index.h"

namespace domora {

namespace {

// A value no plan name uses: the key has no name.
constexpr std::string_view kNoPlanName = "\xC2\xA7^"; // "§^"

} // namespace

SaveResult savePlan(FinancingPlan& plan, PlanFiles& files) {
    if (plan.name == kUnnamedPlan)
        return savePlanAs(plan, files);
    const std::string dataPath = files.store.dataPath();
    bool written = false;
    bool any = false;
    for (const std::string& key : PlanIndex::read(files.store).keysOf(plan.name)) {
        any = true;
        const std::optional<std::filesystem::path> path = planFilePath(dataPath, key);
        written = path && writePlanFile(*path, plan.lists, PlanWrite::Existing, files.ui);
    }
    if (!any || !written) {
        files.ui.beep();
        return SaveResult::Failed;
    }
    plan.modified = false;
    return SaveResult::Saved;
}

SaveResult savePlanAs(FinancingPlan& plan, PlanFiles& files) {
    SavePlanDialog dialog(files.store, files.ui);
    files.dialogs.run(dialog);
    if (dialog.failed()) {
        files.ui.beep();
        return SaveResult::Failed;
    }
    return savePlanAsFile(plan, files, dialog.fileName());
}

SaveResult savePlanAsFile(FinancingPlan& plan, PlanFiles& files, std::string_view fileName) {
    if (fileName.empty())
        return SaveResult::Cancelled;
    const std::string_view key = fileName.substr(0, fileName.find('.'));
    const std::optional<std::filesystem::path> path = planFilePath(files.store.dataPath(), key);
    if (!path || !writePlanFile(*path, plan.lists, PlanWrite::Create, files.ui)) {
        files.ui.beep();
        return SaveResult::Failed;
    }
    const std::string name = files.store.readText(kPlanIndexSection, key, kNoPlanName);
    if (name != kNoPlanName) {
        plan.name = name;
        plan.modified = false;
    }
    return SaveResult::Saved;
}

OpenResult openPlan(FinancingPlan& plan, PlanFiles& files) {
    OpenPlanDialog dialog(PlanIndex::read(files.store));
    files.dialogs.run(dialog);
    if (!dialog.key())
        return OpenResult::Cancelled;
    return openPlanKey(plan, files, *dialog.key());
}

OpenResult openPlanKey(FinancingPlan& plan, PlanFiles& files, std::string_view key) {
    const std::optional<std::filesystem::path> path = planFilePath(files.store.dataPath(), key);
    std::optional<PlanLists> lists;
    if (path)
        lists = readPlanFile(*path, files.ui);
    if (!lists) {
        files.ui.beep();
        return OpenResult::Failed;
    }
    plan.name = files.store.readText(kPlanIndexSection, key, "");
    plan.replaceLists(std::move(*lists));
    plan.modified = false;
    return OpenResult::Opened;
}

void deletePlans(PlanFiles& files) {
    DeletePlanDialog dialog(files.store, files.ui);
    files.dialogs.run(dialog);
}

} // namespace domora

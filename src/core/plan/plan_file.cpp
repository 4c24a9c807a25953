#include "core/plan/plan_file.h"

#include <system_error>
#include <utility>

#include "core/base/file_io.h"

namespace domora {

namespace {

void beep(UserDialogue& ui, int times) {
    for (int i = 0; i < times; ++i)
        ui.beep();
}

} // namespace

bool writePlanFile(const std::filesystem::path& path, const PlanLists& lists, PlanWrite mode,
                   UserDialogue& ui) {
    std::error_code ec;
    if (mode == PlanWrite::Existing && !std::filesystem::is_regular_file(path, ec))
        return false;
    const EncodedPlan plan = encodePlan(lists);
    if (plan.listsInError > 0) {
        // Half a plan would read back as a damaged file: the old one stays.
        beep(ui, plan.listsInError);
        return false;
    }
    return writeFileAtomically(path, plan.bytes);
}

std::optional<PlanLists> readPlanFile(const std::filesystem::path& path, UserDialogue& ui) {
    FileBytes file = readFileBounded(path, kPlanFileMaxBytes);
    if (file.status != FileBytes::Status::Ok)
        return std::nullopt;
    DecodedPlan plan = decodePlan(file.bytes);
    beep(ui, plan.beeps());
    return std::move(plan.lists);
}

} // namespace domora

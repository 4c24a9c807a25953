#include "core/plan/financing_plan.h"

#include <utility>

namespace domora {

bool FinancingPlan::removeEntry(DataArea area, std::string_view entryName) {
    EntryList& entries = list(area);
    const std::unique_ptr<PlanEntry> gone = entries.take(entries.indexOf(entryName));
    if (!gone)
        return false;
    selection(area).forget(gone->recordRef());
    modified = true;
    return true;
}

void FinancingPlan::replaceLists(std::array<EntryList, kAreaCount> opened) {
    for (AreaSelection& s : selections)
        s.clear();
    lists = std::move(opened);
    for (std::size_t i = 0; i < kAreaCount; ++i)
        selections[i].pick(lists[i].last());
}

} // namespace domora

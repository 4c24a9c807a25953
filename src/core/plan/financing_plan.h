#pragma once
// The document the user keeps under a name: three lists of alternatives, one per area, with
// the pick of each area. "Neuer Finanzplan" is assignment of a FinancingPlan{}.

#include <array>
#include <string>
#include <string_view>

#include "core/plan/area_selection.h"
#include "core/plan/data_area.h"
#include "core/plan/entry_list.h"

namespace domora {

// The name of a plan that was never saved.
inline constexpr std::string_view kUnnamedPlan = "unbenannt";

struct FinancingPlan {
    // Person, property, financing.
    std::array<EntryList, kAreaCount> lists;
    std::array<AreaSelection, kAreaCount> selections;
    // UTF-8, at most 255 characters.
    std::string name{kUnnamedPlan};
    // Set by every confirmed change and by deleting an entry; cleared by save, open and new.
    bool modified = false;

    EntryList& list(DataArea area) { return lists[areaIndex(area)]; }
    const EntryList& list(DataArea area) const { return lists[areaIndex(area)]; }
    AreaSelection& selection(DataArea area) { return selections[areaIndex(area)]; }
    const AreaSelection& selection(DataArea area) const { return selections[areaIndex(area)]; }

    // Deletes the entry of that name (and any pick of its record); false when there is none.
    bool removeEntry(DataArea area, std::string_view entryName);
    // The lists of an opened plan: the old ones and their entries go, every pick is emptied
    // and each area picks the last entry of its new list.
    void replaceLists(std::array<EntryList, kAreaCount> opened);
};

} // namespace domora

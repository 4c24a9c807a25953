#pragma once
// What the commands on plan files share: reading the file, the options that pick an entry of
// each area by name, and the picks themselves (a named entry, or the list's last entry).

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "core/plan/data_area.h"
#include "core/plan/entry_list.h"
#include "core/plan/financing_plan.h"
#include "core/plan/plan_codec.h"

namespace domora::cli {

// Entry names per area (person, property, financing); none means the list's last entry.
using EntryPicks = std::array<std::optional<std::string>, kAreaCount>;

inline constexpr std::array<std::string_view, kAreaCount> kPickOptions = {"--person", "--property",
                                                                          "--financing"};
// The areas as the messages name them.
inline constexpr std::array<std::string_view, kAreaCount> kAreaWords = {"person", "property",
                                                                        "financing"};

// The named entry, or the last one without a name; null when the list has none of that name
// (or, without a name, no entry at all).
const PlanEntry* pickedEntry(const EntryList& list, const std::optional<std::string>& name);

// The plan file's lists; none, with a message, when the file cannot be read. A damaged file
// is read as far as it goes, with a note.
std::optional<PlanLists> loadPlanFile(const std::string& file, std::string_view command,
                                      std::ostream& err);

// The lists go into the plan and each area picks its entry. False, with a message, when an
// area has no entry or none of the name asked for.
bool pickAllThree(FinancingPlan& plan, PlanLists lists, const EntryPicks& picks,
                  std::string_view command, std::ostream& err);

// The arguments of a command on one plan file: FILE, the three pick options and further
// options that each take a value, in the order given.
struct PlanArgs {
    std::string file;
    EntryPicks picks;
    std::vector<std::pair<std::string, std::string>> options;
};

// pickOptions name the options of the three areas (in area order); valueOptions the further
// options. None, with a message and the usage, for arguments that do not fit.
std::optional<PlanArgs> parsePlanArgs(const Args& args, std::string_view command,
                                      std::span<const std::string_view, kAreaCount> pickOptions,
                                      std::span<const std::string_view> valueOptions,
                                      std::string_view usage, std::ostream& err);

} // namespace domora::cli

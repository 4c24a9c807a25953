#pragma once
// Plan files on disk. A write goes to a temporary file in the same directory that then
// replaces the plan file, so that a write that fails half way leaves the old plan as it was.

#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/base/dialogue.h"
#include "core/plan/plan_codec.h"

namespace domora {

// Larger files are not read: no plan the program writes comes near this.
inline constexpr std::size_t kPlanFileMaxBytes = std::size_t{64} << 20;

enum class PlanWrite {
    Create,   // a new file, or one that exists
    Existing, // only a file that exists already
};

// Writes the three lists. One beep per list that could not be written (the file is then left
// alone). False when nothing was written.
bool writePlanFile(const std::filesystem::path& path, const PlanLists& lists, PlanWrite mode,
                   UserDialogue& ui);

// Reads the three lists: one beep per converted older property record and per list lost to a
// damaged stream (reading still succeeds). Nothing when the file cannot be read.
std::optional<PlanLists> readPlanFile(const std::filesystem::path& path, UserDialogue& ui);

} // namespace domora

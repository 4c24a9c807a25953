#pragma once
// The plan list: section "FILES" of the private INI file. Each key is a decimal number and
// the base name of a plan file; its value is the plan's name as the user typed it. The order
// of the keys is the order in which the plans are listed.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan/ini_store.h"

namespace domora {

inline constexpr std::string_view kPlanIndexSection = "FILES";
inline constexpr std::string_view kPlanFileExtension = ".dmr";

// Only a key of decimal digits ever names a file; other keys are listed but never become a path.
bool isPlanFileKey(std::string_view key);
// The key followed by ".dmr".
std::optional<std::string> planFileName(std::string_view key);
// The data path (empty, or ending in "/") followed by the plan file name.
std::optional<std::filesystem::path> planFilePath(std::string_view dataPath, std::string_view key);

struct PlanIndexEntry {
    std::string key;
    std::string name;
    bool operator==(const PlanIndexEntry&) const = default;
};

// The plan list as it stands in the file at one moment.
class PlanIndex {
public:
    PlanIndex() = default;
    explicit PlanIndex(std::vector<PlanIndexEntry> entries) : entries_(std::move(entries)) {}
    static PlanIndex read(const IniStore& store);

    const std::vector<PlanIndexEntry>& entries() const { return entries_; }
    // The plan names in list order: list position i belongs to keyAt(i).
    std::vector<std::string> names() const;
    std::string newKey() const;
    // The keys whose plan name is exactly this one (case matters), in list order.
    std::vector<std::string> keysOf(std::string_view planName) const;
    std::optional<std::string> keyAt(std::size_t position) const;

private:
    std::vector<PlanIndexEntry> entries_;
};

} // namespace domora

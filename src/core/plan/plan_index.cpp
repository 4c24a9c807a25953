#include "core/plan/plan_index.h"

#include <algorithm>

namespace domora {

bool isPlanFileKey(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> planFileName(std::string_view key) {
    if (!isPlanFileKey(key))
        return std::nullopt;
    return std::string(key) + std::string(kPlanFileExtension);
}

std::optional<std::filesystem::path> planFilePath(std::string_view dataPath, std::string_view key) {
    const std::optional<std::string> name = planFileName(key);
    if (!name)
        return std::nullopt;
    return std::filesystem::path(std::string(dataPath) + *name);
}

PlanIndex PlanIndex::read(const IniStore& store) {
    const ProfileText text = store.contents();
    std::vector<PlanIndexEntry> entries;
    for (std::string& key : text.keys(kPlanIndexSection).value_or(std::vector<std::string>{})) {
        std::string name = cutToProfileValue(text.value(kPlanIndexSection, key).value_or(""));
        entries.push_back({std::move(key), std::move(name)});
    }
    return PlanIndex(std::move(entries));
}

std::vector<std::string> PlanIndex::names() const {
    std::vector<std::string> out;
    for (const PlanIndexEntry& e : entries_)
        out.push_back(e.name);
    return out;
}

std::string PlanIndex::newKey() const {
    std::vector<std::string> keys;
    for (const PlanIndexEntry& e : entries_)
        keys.push_back(e.key);
    return nextNumericKey(keys);
}

std::vector<std::string> PlanIndex::keysOf(std::string_view planName) const {
    std::vector<std::string> out;
    for (const PlanIndexEntry& e : entries_)
        if (e.name == planName)
            out.push_back(e.key);
    return out;
}

std::optional<std::string> PlanIndex::keyAt(std::size_t position) const {
    if (position >= entries_.size())
        return std::nullopt;
    return entries_[position].key;
}

} // namespace domora

#pragma once
// The entries of one area in insertion order. The list owns them; count, limit (capacity)
// and delta (growth step) are kept because plan files store them.

#include <memory>
#include <string_view>
#include <vector>

#include "core/plan/plan_entry.h"

namespace domora {

class EntryList {
public:
    static constexpr int kDefaultLimit = 5;
    static constexpr int kDefaultDelta = 5;

    EntryList() = default;
    // A list as a plan file describes it: it keeps the limit and delta it was given.
    EntryList(int limit, int delta);

    int count() const { return static_cast<int>(entries_.size()); }
    int limit() const { return limit_; }
    int delta() const { return delta_; }

    // Appends; a full list grows by delta (by the standard step when a stored delta is not
    // positive, so that it can always grow). A null entry is ignored.
    void add(std::unique_ptr<PlanEntry> entry);

    // Null outside 0 .. count - 1.
    PlanEntry* at(int index);
    const PlanEntry* at(int index) const;
    // The entry of that exact name, or null.
    PlanEntry* find(std::string_view name);
    const PlanEntry* find(std::string_view name) const;
    // -1 when there is none.
    int indexOf(std::string_view name) const;
    PlanEntry* last() { return entries_.empty() ? nullptr : entries_.back().get(); }

    // Hands the entry out of the list (null outside the range); the list does not shrink.
    std::unique_ptr<PlanEntry> take(int index);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::unique_ptr<PlanEntry>> entries_;
    int limit_ = kDefaultLimit;
    int delta_ = kDefaultDelta;
};

} // namespace domora

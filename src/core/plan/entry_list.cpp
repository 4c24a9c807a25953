#include "core/plan/entry_list.h"

#include <algorithm>
#include <utility>

namespace domora {

EntryList::EntryList(int limit, int delta) : limit_(std::max(limit, 0)), delta_(delta) {}

void EntryList::add(std::unique_ptr<PlanEntry> entry) {
    if (!entry)
        return;
    if (count() >= limit_)
        limit_ = std::max(limit_, count()) + (delta_ > 0 ? delta_ : kDefaultDelta);
    entries_.push_back(std::move(entry));
}

PlanEntry* EntryList::at(int index) {
    return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].get()
                                         : nullptr;
}

const PlanEntry* EntryList::at(int index) const {
    return const_cast<EntryList*>(this)->at(index);
}

int EntryList::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i)
        if (entries_[static_cast<std::size_t>(i)]->name == name)
            return i;
    return -1;
}

PlanEntry* EntryList::find(std::string_view name) {
    return at(indexOf(name));
}

const PlanEntry* EntryList::find(std::string_view name) const {
    return at(indexOf(name));
}

std::unique_ptr<PlanEntry> EntryList::take(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    const auto pos = entries_.begin() + index;
    std::unique_ptr<PlanEntry> entry = std::move(*pos);
    entries_.erase(pos);
    return entry;
}

} // namespace domora

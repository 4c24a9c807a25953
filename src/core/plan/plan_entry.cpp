#include "core/plan/plan_entry.h"

#include <utility>

namespace domora {

namespace {

template <class R> std::unique_ptr<PlanEntry> entryOf(std::string name, std::unique_ptr<R> record) {
    auto entry = std::make_unique<PlanEntry>();
    entry->name = std::move(name);
    entry->record = std::move(record);
    return entry;
}

} // namespace

DataArea PlanEntry::area() const {
    return static_cast<DataArea>(static_cast<int>(DataArea::Person) +
                                 static_cast<int>(record.index()));
}

RecordRef PlanEntry::recordRef() const {
    return std::visit(
        [](const auto& owned) -> RecordRef {
            if (!owned)
                return std::monostate{};
            return owned.get();
        },
        record);
}

std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<PersonRecord> record) {
    return entryOf(std::move(name), std::move(record));
}
std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<PropertyRecord> record) {
    return entryOf(std::move(name), std::move(record));
}
std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<CreditList> record) {
    return entryOf(std::move(name), std::move(record));
}

} // namespace domora

#pragma once
// The pick of one area: the current entry's name and record, and the template ("Vorbild")
// that a new entry copies. It refers to records that entries own and never owns one.

#include <memory>
#include <string>
#include <string_view>

#include "core/plan/person_record.h"
#include "core/plan/plan_entry.h"
#include "core/plan/property_record.h"

namespace domora {

struct AreaSelection {
    // UTF-8; empty when no entry is picked.
    std::string currentName;
    RecordRef current;
    RecordRef templateRecord;

    bool hasCurrent() const { return !std::holds_alternative<std::monostate>(current); }
    // Picks the entry (name and record); null picks nothing.
    void pick(const PlanEntry* entry);
    // No current entry and no template.
    void clear();
    // Forgets every reference to this record (its entry is going away).
    void forget(const RecordRef& record);
};

// A record for a new or edited entry: a copy of the area's current record if there is one,
// else of its template, else a new record with the defaults; then named after the entry.
std::unique_ptr<PersonRecord> newPersonRecord(const AreaSelection& selection,
                                              std::string_view entryName);
std::unique_ptr<PropertyRecord> newPropertyRecord(const AreaSelection& selection,
                                                  std::string_view entryName);

} // namespace domora

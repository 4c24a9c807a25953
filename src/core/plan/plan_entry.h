#pragma once
// A named alternative of one area: a household, a property or a financing.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "core/credit/credit_list.h"
#include "core/plan/data_area.h"
#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora {

// The record an entry owns; the alternative's order is the order of the areas.
using OwnedRecord = std::variant<std::unique_ptr<PersonRecord>, std::unique_ptr<PropertyRecord>,
                                 std::unique_ptr<CreditList>>;

// A reference to a record that some entry owns, or none.
using RecordRef = std::variant<std::monostate, PersonRecord*, PropertyRecord*, CreditList*>;

// The record the reference points at if it is of kind R, else null.
template <class R> R* recordAs(const RecordRef& ref) {
    R* const* held = std::get_if<R*>(&ref);
    return held ? *held : nullptr;
}

struct PlanEntry {
    // UTF-8; at most 255 characters, unique within its list.
    std::string name;
    OwnedRecord record;

    DataArea area() const;
    RecordRef recordRef() const;
};

std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<PersonRecord> record);
std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<PropertyRecord> record);
std::unique_ptr<PlanEntry> makeEntry(std::string name, std::unique_ptr<CreditList> record);

} // namespace domora

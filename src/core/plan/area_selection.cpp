#include "core/plan/area_selection.h"

namespace domora {

namespace {

template <class R>
std::unique_ptr<R> copiedOrNew(const AreaSelection& selection, std::string_view entryName) {
    std::unique_ptr<R> record;
    if (const R* current = recordAs<R>(selection.current))
        record = std::make_unique<R>(*current);
    else if (const R* pattern = recordAs<R>(selection.templateRecord))
        record = std::make_unique<R>(*pattern);
    else
        record = std::make_unique<R>();
    record->entryName.setText(entryName);
    return record;
}

} // namespace

void AreaSelection::pick(const PlanEntry* entry) {
    if (entry) {
        currentName = entry->name;
        current = entry->recordRef();
    } else {
        currentName.clear();
        current = std::monostate{};
    }
}

void AreaSelection::clear() {
    currentName.clear();
    current = std::monostate{};
    templateRecord = std::monostate{};
}

void AreaSelection::forget(const RecordRef& record) {
    if (std::holds_alternative<std::monostate>(record))
        return;
    if (current == record) {
        currentName.clear();
        current = std::monostate{};
    }
    if (templateRecord == record)
        templateRecord = std::monostate{};
}

std::unique_ptr<PersonRecord> newPersonRecord(const AreaSelection& selection,
                                              std::string_view entryName) {
    return copiedOrNew<PersonRecord>(selection, entryName);
}

std::unique_ptr<PropertyRecord> newPropertyRecord(const AreaSelection& selection,
                                                  std::string_view entryName) {
    return copiedOrNew<PropertyRecord>(selection, entryName);
}

} // namespace domora

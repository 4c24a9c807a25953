#include "core/plan/property_record.h"

#include <cstring>

namespace domora {

PropertyRecord propertyFromLegacy(const LegacyPropertyRecord& legacy) {
    PropertyRecord record;
    static_assert(offsetof(PropertyRecord, developmentAreaAct) == sizeof legacy.block);
    std::memcpy(static_cast<void*>(&record), legacy.block, sizeof legacy.block);
    record.developmentAreaAct = 0;
    record.modernisationCosts = 0;
    record.specialDepreciation = 0;
    return record;
}

} // namespace domora

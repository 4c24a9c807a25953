#pragma once
// The valuation catalog: the user's comparable properties in four kinds, kept in the file
// "OBJEKT.DAT" of the data directory. Amounts are fixed point; -1 means not given.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/byte_stream.h"
#include "core/base/fixed_string.h"
#include "core/base/plan_stream.h"

namespace domora {

enum class PropertyKind : std::int16_t { TerracedHalf = 1, House = 2, Flat = 3, Plot = 4 };
enum class Quality : std::int16_t { VeryGood = 1, Good = 2, Simple = 3 };

inline constexpr int kPropertyKindCount = 4;

// "Reihenhaushälfte (RHH)" and so on.
std::string_view propertyKindName(PropertyKind kind);
// "Sehr gut", "Gut", "Einfach"; empty for a value out of range.
std::string_view qualityName(std::int16_t quality);

struct ValuationObject {
    static constexpr std::size_t kBodySize = 103;

    std::int16_t quality = static_cast<std::int16_t>(Quality::Good); // 1..3
    std::int32_t plotArea = -1;    // m² × 100
    std::int32_t livingArea = -1;  // m² × 100
    std::int32_t yearBuilt = -1;   // year
    std::int32_t price = -1;       // thousands of DM × 100 ("TDM")
    std::int32_t pricePerSqm = -1; // DM × 100
    FixedString<80> remark;

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
    bool operator==(const ValuationObject& o) const;
};

// Four lists in the stored order EFH, RHH, ETW, Grst. The kind of an object is the list
// that holds it.
struct ValuationCatalog {
    static constexpr std::int16_t kNewLimit = 200;
    static constexpr std::int16_t kNewDelta = 10;

    ValuationCatalog();

    // The stored position of a kind's list.
    static std::size_t indexOf(PropertyKind kind);
    static PropertyKind kindAt(std::size_t index);
    ObjectList<ValuationObject>& list(PropertyKind kind) { return lists[indexOf(kind)]; }
    const ObjectList<ValuationObject>& list(PropertyKind kind) const {
        return lists[indexOf(kind)];
    }
    bool empty() const;

    std::array<ObjectList<ValuationObject>, kPropertyKindCount> lists;
};

struct DecodedCatalog {
    ValuationCatalog catalog;
    // The bytes were no whole catalog (the lists read completely are kept, the rest empty).
    bool damaged = false;
};

// A stream that holds one catalog object (3041): four plain lists (50) of objects (3040).
// Whatever follows the catalog is ignored.
DecodedCatalog decodeCatalog(std::string_view bytes);
// Strings are written with zeros beyond their length. Empty when a list is too long.
std::string encodeCatalog(const ValuationCatalog& catalog);

} // namespace domora

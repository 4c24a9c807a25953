#pragma once
// The comparison objects of the conditions library's older price comparison, file
// "dmr_obj.dat": three lists (apartments, houses, plots), each sorted by price per m², then
// plot area, then garages, with a running sum of the prices per m². The valuation module
// converts such a file into its catalog once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/fixed_string.h"
#include "core/base/plan_stream.h"
#include "core/valuation/valuation_catalog.h"

namespace domora {

enum class ComparisonKind : std::uint8_t { Apartment = 0, House = 1, Plot = 2 };
inline constexpr int kComparisonKindCount = 3;

struct ComparisonObject {
    static constexpr std::size_t kBodySize = 86;

    std::uint8_t kind = 0;     // ComparisonKind
    std::uint8_t category = 0; // 0 "gut", 1 "mittel", 2 "schlecht"
    std::int32_t plotArea = 0;   // m²
    std::int32_t livingArea = 0; // m²
    std::int32_t garages = 0;
    std::int32_t price = 0;       // DM
    std::int32_t pricePerSqm = 0; // DM
    FixedString<63> remark;

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

struct ComparisonList {
    static constexpr std::int16_t kNewLimit = 25;
    static constexpr std::int16_t kNewDelta = 5;

    ComparisonList() {
        objects.limit = kNewLimit;
        objects.delta = kNewDelta;
    }

    ObjectList<ComparisonObject> objects;
    std::int32_t priceSum = 0; // running sum of the prices per m²

    // At its place in the order, after objects that compare equal; adds to the sum.
    void insert(ComparisonObject object);
    // Takes the object at index out and its price from the sum.
    void remove(std::size_t index);
};

struct ComparisonLists {
    std::array<ComparisonList, kComparisonKindCount> lists; // apartments, houses, plots
};

struct DecodedComparison {
    ComparisonLists lists;
    bool opened = false; // the bytes began as a stream of comparison lists
    int listsInError = 0; // lists that could not be read (they are empty)
};

DecodedComparison decodeComparisonObjects(std::string_view bytes);
std::string encodeComparisonObjects(const ComparisonLists& lists);

// Converts every object of the old lists into a catalog object and appends it to the list of
// its kind (house to EFH, plot to Grst, apartment to ETW).
void convertIntoCatalog(const ComparisonLists& old, ValuationCatalog& catalog);

} // namespace domora

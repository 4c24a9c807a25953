#pragma once
// The regional price table ("Regionale Preis-Datenbank") of the file "DARODO.DAT": the same
// regions in two orders, by federal state (3038) and by city (3039). Read only by the program.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/fixed_string.h"
#include "core/base/plan_stream.h"
#include "core/valuation/valuation_catalog.h"

namespace domora {

struct RegionalPriceRecord {
    static constexpr std::size_t kBodySize = 130;

    FixedString<40> city;
    FixedString<40> state;
    // By kind 1..4, within a kind by quality 1..3. RHH and EFH in TDM × 100, ETW and Grst in
    // DM per m² × 100.
    std::array<std::int32_t, 12> prices{};

    // The price of a kind and quality (1..3); 0 for a quality out of range.
    std::int32_t price(PropertyKind kind, int quality) const;
    void setPrice(PropertyKind kind, int quality, std::int32_t value);

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

enum class RegionOrder { ByState, ByCity };

// A name reduced for sorting: lower-case letters and blanks, umlauts as their vowel, "ß" as
// "s"; every other character dropped. Takes Windows-1252 bytes.
std::string regionSortKey(std::string_view bytes1252);
// Whether a goes before b in the order (primary key, then secondary). Equal keys are not
// "before", so a new duplicate goes after the ones there.
bool regionBefore(const RegionalPriceRecord& a, const RegionalPriceRecord& b, RegionOrder order);

struct RegionalPriceList {
    RegionOrder order = RegionOrder::ByCity;
    String255 header; // kept, not shown
    ObjectList<RegionalPriceRecord> regions;

    // Puts the record at its place in the order.
    void insert(RegionalPriceRecord record);
};

struct RegionalPriceTable {
    RegionalPriceList byState{RegionOrder::ByState, {}, {}};
    RegionalPriceList byCity{RegionOrder::ByCity, {}, {}};
};

struct DecodedRegions {
    RegionalPriceTable table;
    bool damaged = false; // the lists read completely are kept, the rest empty
};

DecodedRegions decodeRegionalPrices(std::string_view bytes);
std::string encodeRegionalPrices(const RegionalPriceTable& table);

} // namespace domora

/*
 * Reads, writes and orders the regional price table, which holds one list sorted by state and one
 * sorted by city. In the stream each list is a type id, a header string and a list body, with the
 * state list first; decoding and encoding must keep to the same sequence. Sorting compares reduced
 * keys instead of the raw names, and insert() relies on the list already being in that order.
 * Decoding takes the records in the order in which they are stored and does not sort them.
 */
#include "core/valuation/regional_prices.h"

#include <algorithm>

#include "core/valuation/stored_list.h"

namespace domora {

namespace {

// Position by position: the source characters (Windows-1252) and what they sort as.
constexpr std::string_view kSortSource = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ "
                                         "\xE4\xF6\xFC\xC4\xD6\xDC\xDF";
constexpr std::string_view kSortTarget = "abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz "
                                         "aouaous";
// A position found in the source string indexes the target without a further check, so both must
// have the same length: 54 letters and blanks plus 7 special characters.
static_assert(kSortSource.size() == 61 && kSortTarget.size() == 61);

constexpr std::int16_t kRegionDelta = 10;

std::optional<RegionalPriceList> readPriceList(PlanStreamReader& in, RegionOrder order) {
    const auto want = order == RegionOrder::ByState ? StreamType::RegionalPricesByState
                                                    : StreamType::RegionalPricesByCity;
    // The type id must match the expected order, so a city list in the place of the state list is
    // rejected. Marking the stream as failed keeps the error visible to later checks of it.
    if (in.u16() != static_cast<std::uint16_t>(want) || in.failed()) {
        in.fail();
        return std::nullopt;
    }
    RegionalPriceList list;
    list.order = order;
    readFixed(in, list.header);
    StreamRegistry<RegionalPriceRecord> registry;
    registry.add(StreamType::RegionalPriceRecord, readFixedBody<RegionalPriceRecord>);
    std::optional<ObjectList<RegionalPriceRecord>> regions = readObjectListBody(in, registry);
    if (!regions || in.failed())
        return std::nullopt;
    list.regions = std::move(*regions);
    return list;
}

void writePriceList(PlanStreamWriter& out, const RegionalPriceList& list) {
    out.typeId(list.order == RegionOrder::ByState ? StreamType::RegionalPricesByState
                                                  : StreamType::RegionalPricesByCity);
    writeFixed(out, list.header);
    writeHeldListBody(out, list.regions, StreamType::RegionalPriceRecord, kRegionDelta);
}

// Flat (3) with quality 2 gives 3 * 2 + 1 = 7, and the last slot is 3 * 3 + 2 = 11. Callers check
// with validPrice() first, since a kind or quality of 0 would wrap to a huge index.
std::size_t priceIndex(PropertyKind kind, int quality) {
    return 3 * static_cast<std::size_t>(static_cast<int>(kind) - 1) +
           static_cast<std::size_t>(quality - 1);
}

bool validPrice(PropertyKind kind, int quality) {
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= 4 && quality >= 1 && quality <= 3;
}

} // namespace

std::int32_t RegionalPriceRecord::price(PropertyKind kind, int quality) const {
    return validPrice(kind, quality) ? prices[priceIndex(kind, quality)] : 0;
}

void RegionalPriceRecord::setPrice(PropertyKind kind, int quality, std::int32_t value) {
    if (validPrice(kind, quality))
        prices[priceIndex(kind, quality)] = value;
}

// Each string takes a length byte and 40 characters, and the prices 12 * 4 bytes: 41 + 41 + 48 =
// 130, which is kBodySize. readBody() must follow the same field order.
void RegionalPriceRecord::writeBody(ByteOutput& out) const {
    writeFixed(out, city);
    writeFixed(out, state);
    for (std::int32_t p : prices)
        out.i32(p);
}

void RegionalPriceRecord::readBody(ByteInput& in) {
    readFixed(in, city);
    readFixed(in, state);
    for (std::int32_t& p : prices)
        p = in.i32();
}

std::string regionSortKey(std::string_view bytes1252) {
    std::string key;
    key.reserve(bytes1252.size());
    // A character that is not in the source string adds nothing to the key, so "Köln-Süd" becomes
    // "kolnsud". The input has to be Windows-1252, because the umlauts are matched as single
    // bytes.
    for (char c : bytes1252)
        if (const std::size_t at = kSortSource.find(c); at != std::string_view::npos)
            key.push_back(kSortTarget[at]);
    return key;
}

bool regionBefore(const RegionalPriceRecord& a, const RegionalPriceRecord& b, RegionOrder order) {
    const bool byState = order == RegionOrder::ByState;
    const auto primary = [byState](const RegionalPriceRecord& r) {
        return regionSortKey(byState ? r.state.bytes() : r.city.bytes());
    };
    const auto secondary = [byState](const RegionalPriceRecord& r) {
        return regionSortKey(byState ? r.city.bytes() : r.state.bytes());
    };
    const std::string pa = primary(a), pb = primary(b);
    if (pa != pb)
        return pa < pb;
    // The second name is reduced only when the first keys tie, for example for two cities of the
    // same state in the state order.
    return secondary(a) < secondary(b);
}

void RegionalPriceList::insert(RegionalPriceRecord record) {
    auto& items = regions.items;
    const auto at = std::upper_bound(items.begin(), items.end(), record,
                                     [this](const RegionalPriceRecord& r,
                                            const RegionalPriceRecord& existing) {
                                         return regionBefore(r, existing, order);
                                     });
    // The position is kept as an index because adding the record may reallocate the items and
    // invalidate the iterator.
    const auto index = at - items.begin();
    regions.add(std::move(record));
    // Moves the record from the end to its place and shifts the later ones up by one: with five
    // items and index 2, the new one goes from 5 to 2 and the old 2 to 4 become 3 to 5.
    std::rotate(items.begin() + index, items.end() - 1, items.end());
}

DecodedRegions decodeRegionalPrices(std::string_view bytes) {
    DecodedRegions result;
    PlanStreamReader in(bytes);
    for (RegionalPriceList* list : {&result.table.byState, &result.table.byCity}) {
        // The expected order comes from the initial values of the table. A list is assigned only
        // once it has been read completely, so a failure in the city list still leaves the state
        // list usable.
        std::optional<RegionalPriceList> read = readPriceList(in, list->order);
        if (!read) {
            result.damaged = true;
            return result;
        }
        *list = std::move(*read);
    }
    return result;
}

std::string encodeRegionalPrices(const RegionalPriceTable& table) {
    PlanStreamWriter out;
    writePriceList(out, table.byState);
    writePriceList(out, table.byCity);
    // A list of more than 32767 records fails the stream, and the caller then gets an empty string
    // instead of a partial table.
    return out.failed() ? std::string{} : out.data();
}

} // namespace domora

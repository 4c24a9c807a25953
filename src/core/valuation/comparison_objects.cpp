/*
 * Keeps the comparison lists sorted with their running sums, reads and writes them as one stream,
 * and converts them into the valuation catalog. The stream holds the three lists in fixed order,
 * each as a type number, the objects and the sum. The sum is stored and read back, not
 * recalculated, so insert and remove must keep it in step with the items.
 */
#include "core/valuation/comparison_objects.h"

#include <algorithm>
#include <tuple>

#include "core/base/amount.h"
#include "core/valuation/stored_list.h"

namespace domora {

namespace {

auto sortKey(const ComparisonObject& o) {
    return std::make_tuple(o.pricePerSqm, o.plotArea, o.garages);
}

} // namespace

// Order and widths must match readBody. Two bytes and five 32-bit numbers make 22 of the 86 bytes
// of kBodySize, which leaves 64 for the remark.
void ComparisonObject::writeBody(ByteOutput& out) const {
    out.u8(kind);
    out.u8(category);
    out.i32(plotArea);
    out.i32(livingArea);
    out.i32(garages);
    out.i32(price);
    out.i32(pricePerSqm);
    writeFixed(out, remark);
}

void ComparisonObject::readBody(ByteInput& in) {
    kind = in.u8();
    category = in.u8();
    plotArea = in.i32();
    livingArea = in.i32();
    garages = in.i32();
    price = in.i32();
    pricePerSqm = in.i32();
    readFixed(in, remark);
}

void ComparisonList::insert(ComparisonObject object) {
    auto& items = objects.items;
    const auto at = std::upper_bound(
        items.begin(), items.end(), object,
        [](const ComparisonObject& a, const ComparisonObject& b) { return sortKey(a) < sortKey(b); });
    // Kept as an index because add may move the items and invalidate the iterator. Putting 20 into
    // 10, 20, 30 gives index 2; the object is appended, then rotated from the end into place: 10,
    // 20, 20, 30.
    const auto index = at - items.begin();
    priceSum = saturatedInt32(std::int64_t{priceSum} + object.pricePerSqm);
    objects.add(std::move(object));
    std::rotate(items.begin() + index, items.end() - 1, items.end());
}

void ComparisonList::remove(std::size_t index) {
    auto& items = objects.items;
    if (index >= items.size())
        return;
    // Must come before the erase, after which the index names another object or none.
    priceSum = saturatedInt32(std::int64_t{priceSum} - items[index].pricePerSqm);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

DecodedComparison decodeComparisonObjects(std::string_view bytes) {
    DecodedComparison result;
    PlanStreamReader in(bytes);
    StreamRegistry<ComparisonObject> registry;
    registry.add(StreamType::ComparisonObject, readFixedBody<ComparisonObject>);
    for (std::size_t i = 0; i < result.lists.lists.size(); ++i) {
        // Lists follow each other without a way to skip ahead, so the first error ends the
        // reading. If the second list fails, i is 1 and 3 - 1 = 2 lists count as in error, while
        // the first is kept.
        if (in.failed() ||
            in.u16() != static_cast<std::uint16_t>(StreamType::ComparisonList) || in.failed()) {
            in.fail();
            result.listsInError = static_cast<int>(result.lists.lists.size() - i);
            return result;
        }
        result.opened = true;
        std::optional<ObjectList<ComparisonObject>> objects = readObjectListBody(in, registry);
        const std::int32_t sum = in.i32();
        if (!objects || in.failed()) {
            result.listsInError = static_cast<int>(result.lists.lists.size() - i);
            return result;
        }
        // Stored only once objects and sum have both been read, so a list that breaks off stays
        // empty.
        result.lists.lists[i].objects = std::move(*objects);
        result.lists.lists[i].priceSum = sum;
    }
    return result;
}

std::string encodeComparisonObjects(const ComparisonLists& lists) {
    PlanStreamWriter out;
    for (const ComparisonList& list : lists.lists) {
        out.typeId(StreamType::ComparisonList);
        writeHeldListBody(out, list.objects, StreamType::ComparisonObject,
                          ComparisonList::kNewDelta);
        out.i32(list.priceSum);
    }
    return out.failed() ? std::string{} : out.data();
}

void convertIntoCatalog(const ComparisonLists& old, ValuationCatalog& catalog) {
    for (std::size_t i = 0; i < old.lists.size(); ++i) {
        for (const ComparisonObject& o : old.lists[i].objects.items) {
            // The catalog counts in hundredths: 85 m² becomes 8500, and 250000 DM becomes 25000,
            // which is 250,00 TDM. Categories 0 to 2 become qualities 1 to 3.
            ValuationObject v;
            v.quality = static_cast<std::int16_t>(std::min<int>(o.category, 2) + 1);
            v.plotArea = saturatedInt32(std::int64_t{o.plotArea} * 100);
            v.livingArea = saturatedInt32(std::int64_t{o.livingArea} * 100);
            v.yearBuilt = kNotGiven;
            v.price = o.price / 10;
            v.pricePerSqm = saturatedInt32(std::int64_t{o.pricePerSqm} * 100);
            v.remark.setBytes(o.remark.bytes());
            // An object of no known kind goes with the list it was kept in.
            const int kind = o.kind <= 2 ? o.kind : static_cast<int>(i);
            const PropertyKind target = kind == 1   ? PropertyKind::House
                                        : kind == 2 ? PropertyKind::Plot
                                                    : PropertyKind::Flat;
            catalog.list(target).add(std::move(v));
        }
    }
}

} // namespace domora

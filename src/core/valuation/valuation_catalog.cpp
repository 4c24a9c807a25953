/*
 * Names the property kinds and qualities and converts the catalog of comparable properties to and
 * from its stored stream. An object does not store its kind; the position of its list decides it,
 * so indexOf() and kindAt() share one fixed order with the file. Decoding checks the catalog's
 * type id and then fills the four lists in turn, stopping at the first failure. Encoding writes
 * the same sequence back.
 */
#include "core/valuation/valuation_catalog.h"

#include "core/valuation/stored_list.h"

namespace domora {

namespace {

// This order differs from the enum values: House is 2 but comes first, and TerracedHalf is 1 but
// comes second. Changing it would assign the objects of existing files to other kinds.
constexpr PropertyKind kStoredOrder[kPropertyKindCount] = {
    PropertyKind::House, PropertyKind::TerracedHalf, PropertyKind::Flat, PropertyKind::Plot};

StreamRegistry<ValuationObject> objectRegistry() {
    StreamRegistry<ValuationObject> r;
    r.add(StreamType::ValuationObject, readFixedBody<ValuationObject>);
    return r;
}

} // namespace

std::string_view propertyKindName(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::TerracedHalf:
        return "Reihenhaushälfte (RHH)";
    case PropertyKind::House:
        return "Einfamilienhaus (EFH)";
    case PropertyKind::Flat:
        return "Eigentumswohnung (ETW)";
    case PropertyKind::Plot:
        return "Baugrundstück (Grst)";
    }
    return {};
}

std::string_view qualityName(std::int16_t quality) {
    switch (quality) {
    case 1:
        return "Sehr gut";
    case 2:
        return "Gut";
    case 3:
        return "Einfach";
    default:
        return {};
    }
}

// The body is 2 + 5 * 4 + 81 = 103 bytes, the remark being a length byte and 80 characters.
// readBody() must read the fields in this same order.
void ValuationObject::writeBody(ByteOutput& out) const {
    out.i16(quality);
    out.i32(plotArea);
    out.i32(livingArea);
    out.i32(yearBuilt);
    out.i32(price);
    out.i32(pricePerSqm);
    writeFixed(out, remark);
}

void ValuationObject::readBody(ByteInput& in) {
    quality = in.i16();
    plotArea = in.i32();
    livingArea = in.i32();
    yearBuilt = in.i32();
    price = in.i32();
    pricePerSqm = in.i32();
    readFixed(in, remark);
}

bool ValuationObject::operator==(const ValuationObject& o) const {
    // The remark is compared through bytes(), as a defaulted comparison would depend on how the
    // fixed string compares itself.
    return quality == o.quality && plotArea == o.plotArea && livingArea == o.livingArea &&
           yearBuilt == o.yearBuilt && price == o.price && pricePerSqm == o.pricePerSqm &&
           remark.bytes() == o.remark.bytes();
}

// These values apply to lists that are not replaced by decoding; a decoded list is moved in whole,
// with its own limit and step.
ValuationCatalog::ValuationCatalog() {
    for (auto& l : lists) {
        l.limit = kNewLimit;
        l.delta = kNewDelta;
    }
}

std::size_t ValuationCatalog::indexOf(PropertyKind kind) {
    for (std::size_t i = 0; i < kPropertyKindCount; ++i)
        if (kStoredOrder[i] == kind)
            return i;
    return 0;
}

PropertyKind ValuationCatalog::kindAt(std::size_t index) {
    // The modulo keeps the access inside the array, so index 5 gives the kind at position 1,
    // TerracedHalf.
    return kStoredOrder[index % kPropertyKindCount];
}

bool ValuationCatalog::empty() const {
    for (const auto& l : lists)
        if (!l.items.empty())
            return false;
    return true;
}

DecodedCatalog decodeCatalog(std::string_view bytes) {
    DecodedCatalog result;
    PlanStreamReader in(bytes);
    if (in.u16() != static_cast<std::uint16_t>(StreamType::ValuationCatalog) || in.failed()) {
        result.damaged = true;
        return result;
    }
    const auto registry = objectRegistry();
    for (auto& list : result.catalog.lists) {
        std::optional<ObjectList<ValuationObject>> read = readObjectList(in, registry);
        // The stream state decides about damage, not the optional: a list that comes back
        // empty-handed without a failure leaves the new, empty list in place and reading goes on.
        if (in.failed()) {
            result.damaged = true;
            return result;
        }
        if (read)
            list = std::move(*read);
    }
    return result;
}

std::string encodeCatalog(const ValuationCatalog& catalog) {
    PlanStreamWriter out;
    out.typeId(StreamType::ValuationCatalog);
    for (const auto& list : catalog.lists) {
        // Each list needs its own type id here, since writeHeldListBody() starts with the count.
        out.typeId(StreamType::ObjectList);
        writeHeldListBody(out, list, StreamType::ValuationObject, ValuationCatalog::kNewDelta);
    }
    return out.failed() ? std::string{} : out.data();
}

} // namespace domora

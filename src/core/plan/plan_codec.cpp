#include "core/plan/plan_codec.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/base/plan_stream.h"
#include "core/base/text_1252.h"
#include "core/credit/credit_list.h"
#include "core/plan/person_record.h"
#include "core/plan/plan_entry.h"
#include "core/plan/property_record.h"

namespace domora {

namespace {

// The record blocks are read and written as they lie in memory.
static_assert(std::is_trivially_copyable_v<PersonRecord>);
static_assert(std::is_trivially_copyable_v<PropertyRecord>);
static_assert(std::is_trivially_copyable_v<LegacyPropertyRecord>);
static_assert(sizeof(PersonRecord) == 3110);

constexpr std::size_t kMaxNameBytes = 255;

// ---- records ----

struct ReadRecord {
    OwnedRecord record;
    bool legacy = false;
};

template <class R> std::optional<ReadRecord> readBlock(PlanStreamReader& in) {
    auto record = std::make_unique<R>();
    in.copyTo(record.get(), sizeof(R));
    if (in.failed())
        return std::nullopt;
    return ReadRecord{std::move(record)};
}

std::optional<ReadRecord> readLegacyProperty(PlanStreamReader& in) {
    LegacyPropertyRecord legacy;
    in.copyTo(&legacy, sizeof legacy);
    if (in.failed())
        return std::nullopt;
    return ReadRecord{std::make_unique<PropertyRecord>(propertyFromLegacy(legacy)), true};
}

std::optional<ReadRecord> readCreditList(PlanStreamReader& in) {
    auto list = std::make_unique<CreditList>();
    list->readBody(in);
    if (in.failed())
        return std::nullopt;
    return ReadRecord{std::move(list)};
}

template <std::size_t N> void zeroTail(FixedString<N>& s) {
    const std::string kept(s.bytes());
    s.setBytes(kept);
}

void zeroTails(PersonData& p) {
    zeroTail(p.surname);
    zeroTail(p.firstName);
    zeroTail(p.street);
    zeroTail(p.city);
    zeroTail(p.phone);
    p.reserved = 0;
}

void writeRecord(PlanStreamWriter& out, const PersonRecord& record) {
    PersonRecord copy = record;
    zeroTail(copy.entryName);
    zeroTails(copy.buyer);
    zeroTails(copy.coBuyer);
    out.typeId(StreamType::PersonRecord);
    out.copyFrom(&copy, sizeof copy);
}

void writeRecord(PlanStreamWriter& out, const PropertyRecord& record) {
    PropertyRecord copy = record;
    zeroTail(copy.entryName);
    zeroTail(copy.street);
    zeroTail(copy.city);
    out.typeId(StreamType::PropertyRecord);
    out.copyFrom(&copy, sizeof copy);
}

void writeRecord(PlanStreamWriter& out, const CreditList& record) {
    out.typeId(StreamType::CreditList);
    record.writeBody(out);
}

// ---- entries ----

struct ReadEntry {
    std::unique_ptr<PlanEntry> entry; // null for an entry without a record: it is left out
    bool legacy = false;
};

// The readers of one plan. Each list takes only the records of its own area: an entry of
// another kind in a list would break every reader of that area, so it is a damaged stream.
class PlanReader {
public:
    PlanReader() {
        records_[areaIndex(DataArea::Person)].add(StreamType::PersonRecord,
                                                  readBlock<PersonRecord>);
        records_[areaIndex(DataArea::Property)]
            .add(StreamType::PropertyRecord, readBlock<PropertyRecord>)
            .add(StreamType::LegacyPropertyRecord, [this](PlanStreamReader& in) {
                std::optional<ReadRecord> record = readLegacyProperty(in);
                // The conversion beeps as the entry is read, whatever happens to its list.
                if (record)
                    ++conversions_;
                return record;
            });
        records_[areaIndex(DataArea::Financing)].add(StreamType::CreditList, readCreditList);
        for (std::size_t i = 0; i < kAreaCount; ++i)
            entries_[i].add(StreamType::PlanEntry,
                            [this, i](PlanStreamReader& in) { return readEntry(in, i); });
    }
    PlanReader(const PlanReader&) = delete;
    PlanReader& operator=(const PlanReader&) = delete;

    DecodedPlan read(std::string_view bytes) {
        DecodedPlan plan;
        PlanStreamReader in(bytes);
        for (std::size_t i = 0; i < kAreaCount; ++i) {
            std::vector<int> legacy;
            if (std::optional<EntryList> list = readList(in, i, legacy)) {
                plan.lists[i] = std::move(*list);
                if (i == areaIndex(DataArea::Property))
                    plan.legacyEntries = std::move(legacy);
            } else {
                ++plan.listsInError;
            }
        }
        plan.conversions = conversions_;
        return plan;
    }

private:
    std::optional<ReadEntry> readEntry(PlanStreamReader& in, std::size_t area) {
        const std::uint8_t length = in.u8();
        const std::string_view name = in.bytes(length);
        if (in.failed())
            return std::nullopt;
        std::optional<ReadRecord> record = readObject(in, records_[area]);
        if (in.failed())
            return std::nullopt;
        if (!record)
            return ReadEntry{};
        auto entry = std::make_unique<PlanEntry>();
        entry->name = utf8From1252(name);
        entry->record = std::move(record->record);
        return ReadEntry{std::move(entry), record->legacy};
    }

    // The list as read; nothing (and the stream in its error state) when it was not read
    // whole. A list that is no object (id 0) reads as a new empty list.
    std::optional<EntryList> readList(PlanStreamReader& in, std::size_t area,
                                      std::vector<int>& legacyEntries) {
        std::optional<ObjectList<ReadEntry>> read = readObjectList(in, entries_[area]);
        if (in.failed())
            return std::nullopt;
        if (!read)
            return EntryList{};
        EntryList list(read->limit, read->delta);
        for (ReadEntry& item : read->items) {
            if (!item.entry)
                continue;
            if (item.legacy)
                legacyEntries.push_back(list.count());
            list.add(std::move(item.entry));
        }
        return list;
    }

    std::array<StreamRegistry<ReadRecord>, kAreaCount> records_;
    std::array<StreamRegistry<ReadEntry>, kAreaCount> entries_;
    int conversions_ = 0;
};

void writeEntry(PlanStreamWriter& out, const PlanEntry& entry) {
    const std::string name = cp1252FromUtf8(entry.name).substr(0, kMaxNameBytes);
    out.typeId(StreamType::PlanEntry);
    out.u8(static_cast<std::uint8_t>(name.size()));
    out.bytes(name);
    std::visit(
        [&out](const auto& record) {
            if (record)
                writeRecord(out, *record);
            else
                out.none();
        },
        entry.record);
}

// ---- lists ----

void writeList(PlanStreamWriter& out, const EntryList& list) {
    constexpr int kMaxCount = std::numeric_limits<std::int16_t>::max();
    if (list.count() > kMaxCount) {
        out.fail();
        return;
    }
    out.typeId(StreamType::ObjectList);
    out.i16(static_cast<std::int16_t>(list.count()));
    out.i16(static_cast<std::int16_t>(
        std::clamp(std::max(list.limit(), list.count()), EntryList::kDefaultLimit, kMaxCount)));
    out.i16(static_cast<std::int16_t>(EntryList::kDefaultDelta));
    for (const auto& entry : list)
        writeEntry(out, *entry);
}

} // namespace

DecodedPlan decodePlan(std::string_view bytes) {
    return PlanReader().read(bytes);
}

EncodedPlan encodePlan(const PlanLists& lists) {
    EncodedPlan plan;
    PlanStreamWriter out;
    for (const EntryList& list : lists) {
        if (!out.failed())
            writeList(out, list);
        if (out.failed())
            ++plan.listsInError;
    }
    plan.bytes = out.data();
    return plan;
}

} // namespace domora

// The typed object stream: three lists of named entries, each holding a fixed record or a
// nested list of records, as plan files do. Reading never crashes or runs beyond the input;
// what was read completely writes back to bytes that read the same again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/plan_stream.h"

using namespace domora;

namespace {

using Block = std::array<char, 16>;
using Record = std::variant<Block, std::vector<Block>>;

struct Entry {
    std::string name;
    std::optional<Record> record;
};

bool operator==(const Entry& a, const Entry& b) {
    return a.name == b.name && a.record == b.record;
}

struct Registries {
    StreamRegistry<Block> blocks;
    StreamRegistry<Record> records;
    StreamRegistry<Entry> entries;

    Registries() {
        blocks.add(StreamType::PersonRecord, [](PlanStreamReader& in) -> std::optional<Block> {
            Block b;
            in.copyTo(b.data(), b.size());
            return b;
        });
        records.add(StreamType::PersonRecord, [](PlanStreamReader& in) -> std::optional<Record> {
            Block b;
            in.copyTo(b.data(), b.size());
            return Record(b);
        });
        records.add(StreamType::CreditList, [this](PlanStreamReader& in) -> std::optional<Record> {
            auto list = readObjectListBody(in, blocks);
            if (!list)
                return std::nullopt;
            return Record(std::move(list->items));
        });
        entries.add(StreamType::PlanEntry, [this](PlanStreamReader& in) -> std::optional<Entry> {
            Entry e;
            e.name = std::string(in.bytes(in.u8()));
            e.record = readObject(in, records);
            return e;
        });
    }
};

void writeBlock(PlanStreamWriter& out, const Block& b) {
    out.typeId(StreamType::PersonRecord);
    out.copyFrom(b.data(), b.size());
}

void writeEntry(PlanStreamWriter& out, const Entry& e) {
    out.typeId(StreamType::PlanEntry);
    out.u8(static_cast<std::uint8_t>(e.name.size()));
    out.bytes(e.name);
    if (!e.record) {
        out.none();
    } else if (const Block* b = std::get_if<Block>(&*e.record)) {
        writeBlock(out, *b);
    } else {
        ObjectList<Block> list;
        list.items = std::get<std::vector<Block>>(*e.record);
        out.typeId(StreamType::CreditList);
        writeObjectListBody(out, list, writeBlock);
    }
}

// The three lists; a list that is no object (id 0) stays empty.
std::vector<std::optional<ObjectList<Entry>>> readAll(std::string_view bytes, bool& failed) {
    static const Registries r;
    PlanStreamReader in(bytes);
    std::vector<std::optional<ObjectList<Entry>>> lists;
    for (int area = 0; area < 3 && !in.failed(); ++area) {
        lists.push_back(readObjectList(in, r.entries));
        if (in.position() > bytes.size())
            __builtin_trap();
    }
    failed = in.failed();
    return lists;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool failed = false;
    const auto lists = readAll(std::string_view(reinterpret_cast<const char*>(data), size), failed);
    if (failed)
        return 0;

    PlanStreamWriter out;
    for (const auto& list : lists) {
        if (list)
            writeObjectList(out, *list, writeEntry);
        else
            out.none();
    }
    bool failedAgain = false;
    const auto again = readAll(out.data(), failedAgain);
    if (failedAgain || again.size() != lists.size())
        __builtin_trap();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (again[i].has_value() != lists[i].has_value() ||
            (lists[i] && again[i]->items != lists[i]->items))
            __builtin_trap();
    return 0;
}

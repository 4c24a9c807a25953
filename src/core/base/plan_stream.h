#pragma once
// The typed object stream of the data files: each object is a 16-bit type id followed by its
// body; the id 0 stands for no object. Readers of bodies are looked up by type id in a
// registry that the caller builds (there is no global one), so each file format states which
// objects it accepts where.
//
// Reading is bounded by the bytes at hand: a count that the rest of the stream cannot hold,
// a short body or an unknown id puts the stream into a lasting error state instead of
// allocating or looping beyond it, and objects nest at most kMaxStreamDepth deep.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/byte_stream.h"
#include "core/base/stream_type.h"

namespace domora {

inline constexpr int kMaxStreamDepth = 32;

class PlanStreamReader : public ByteInput {
public:
    using ByteInput::ByteInput;

    // Entered while an object's body is read; false (and the error state) when too deep.
    bool enter() {
        if (++depth_ > kMaxStreamDepth)
            fail();
        return !failed();
    }
    void leave() { --depth_; }

private:
    int depth_ = 0;
};

class PlanStreamWriter : public ByteOutput {
public:
    void typeId(StreamType id) { u16(static_cast<std::uint16_t>(id)); }
    void none() { typeId(StreamType::None); }

    // Set when an object cannot be written as it is (a list too long for its count).
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

private:
    bool failed_ = false;
};

// Readers of the bodies of objects of type T, by type id. A reader gives nothing when the
// body is bad; the stream is then in its error state.
template <class T> class StreamRegistry {
public:
    using Reader = std::function<std::optional<T>(PlanStreamReader&)>;

    // Replaces an earlier reader of the same id.
    StreamRegistry& add(StreamType id, Reader reader) {
        for (auto& [known, r] : readers_) {
            if (known == id) {
                r = std::move(reader);
                return *this;
            }
        }
        readers_.emplace_back(id, std::move(reader));
        return *this;
    }
    const Reader* find(std::uint16_t id) const {
        for (const auto& [known, r] : readers_)
            if (static_cast<std::uint16_t>(known) == id)
                return &r;
        return nullptr;
    }

private:
    std::vector<std::pair<StreamType, Reader>> readers_;
};

// One object: nothing for the id 0 (the stream stays good) and nothing, with the stream in
// its error state, for an unknown id, a bad body or a stream already in error.
template <class T>
std::optional<T> readObject(PlanStreamReader& in, const StreamRegistry<T>& registry) {
    if (in.failed())
        return std::nullopt;
    const std::uint16_t id = in.u16();
    if (in.failed() || id == static_cast<std::uint16_t>(StreamType::None))
        return std::nullopt;
    const auto* reader = registry.find(id);
    if (!reader) {
        in.fail();
        return std::nullopt;
    }
    if (!in.enter()) {
        in.leave();
        return std::nullopt;
    }
    std::optional<T> object = (*reader)(in);
    in.leave();
    if (!object || in.failed()) {
        in.fail();
        return std::nullopt;
    }
    return object;
}

// A plain object list: the entries, the capacity and the growth step that the file holds.
template <class T> struct ObjectList {
    static constexpr std::int16_t kGrowth = 5;

    std::vector<T> items;
    std::int16_t limit = kGrowth;
    std::int16_t delta = kGrowth;

    // Adding to a full list grows its capacity by the step.
    void add(T item) {
        if (items.size() >= static_cast<std::size_t>(std::max<int>(limit, 0))) {
            const int step = delta > 0 ? delta : kGrowth;
            limit = static_cast<std::int16_t>(
                std::min<std::size_t>(items.size() + static_cast<std::size_t>(step),
                                      std::numeric_limits<std::int16_t>::max()));
        }
        items.push_back(std::move(item));
    }
};

// The body of a list: count, limit, delta (16-bit signed each), then count objects. An entry
// that is no object (id 0) is left out.
template <class T>
std::optional<ObjectList<T>> readObjectListBody(PlanStreamReader& in,
                                                const StreamRegistry<T>& entries) {
    const std::int16_t count = in.i16();
    ObjectList<T> list;
    list.limit = in.i16();
    list.delta = in.i16();
    // Every entry takes at least its two-byte id: a count the rest cannot hold is a lie.
    if (in.failed() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / 2) {
        in.fail();
        return std::nullopt;
    }
    list.items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::optional<T> item = readObject(in, entries);
        if (in.failed())
            return std::nullopt;
        if (item)
            list.items.push_back(std::move(*item));
    }
    return list;
}

// A whole list object, of either list id; nothing for the id 0 (the stream stays good).
template <class T>
std::optional<ObjectList<T>> readObjectList(PlanStreamReader& in,
                                            const StreamRegistry<T>& entries) {
    if (in.failed())
        return std::nullopt;
    const std::uint16_t id = in.u16();
    if (in.failed() || id == static_cast<std::uint16_t>(StreamType::None))
        return std::nullopt;
    if (id != static_cast<std::uint16_t>(StreamType::ObjectList) &&
        id != static_cast<std::uint16_t>(StreamType::OldObjectList)) {
        in.fail();
        return std::nullopt;
    }
    if (!in.enter()) {
        in.leave();
        return std::nullopt;
    }
    std::optional<ObjectList<T>> list = readObjectListBody(in, entries);
    in.leave();
    return list;
}

// The body of a list: the count, its capacity (at least 5, at least the count), the step 5
// and the entries; writeEntry writes one entry as a whole stream object (id and body).
template <class T, class WriteEntry>
void writeObjectListBody(PlanStreamWriter& out, const ObjectList<T>& list, WriteEntry writeEntry) {
    constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();
    if (list.items.size() > kMaxCount) {
        out.fail();
        return;
    }
    const auto count = static_cast<std::int16_t>(list.items.size());
    out.i16(count);
    out.i16(std::max({ObjectList<T>::kGrowth, count, list.limit}));
    out.i16(ObjectList<T>::kGrowth);
    for (const T& item : list.items)
        writeEntry(out, item);
}

// A whole list object, written with the id 50.
template <class T, class WriteEntry>
void writeObjectList(PlanStreamWriter& out, const ObjectList<T>& list, WriteEntry writeEntry) {
    if (list.items.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        out.fail();
        return;
    }
    out.typeId(StreamType::ObjectList);
    writeObjectListBody(out, list, writeEntry);
}

} // namespace domora

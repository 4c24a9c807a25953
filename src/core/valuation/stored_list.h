#pragma once
// Collections of the valuation and conditions files: the list body of the typed stream, with
// the capacity and growth step that the collection holds (not the plan lists' fixed step).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/byte_stream.h"
#include "core/base/fixed_string.h"
#include "core/base/plan_stream.h"

namespace domora {

// Count, capacity (at least the count), step (the held one, or `fallbackDelta` when it is
// not positive), then each entry as a whole stream object of type `id`.
template <class T>
void writeHeldListBody(PlanStreamWriter& out, const ObjectList<T>& list, StreamType id,
                       std::int16_t fallbackDelta) {
    if (list.items.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        out.fail();
        return;
    }
    const auto count = static_cast<std::int16_t>(list.items.size());
    out.i16(count);
    out.i16(std::max(count, list.limit));
    out.i16(list.delta > 0 ? list.delta : fallbackDelta);
    for (const T& item : list.items) {
        out.typeId(id);
        item.writeBody(out);
    }
}

// A reader of an entry body of fixed layout, for a registry.
template <class T> std::optional<T> readFixedBody(PlanStreamReader& in) {
    T item;
    item.readBody(in);
    if (in.failed())
        return std::nullopt;
    return item;
}

// Any fixed string, byte for byte: length, then the N characters (zeros beyond the length).
template <std::size_t N> void writeFixed(ByteOutput& out, const FixedString<N>& s) {
    FixedString<N> clean;
    clean.setBytes(s.bytes());
    out.u8(clean.length);
    out.copyFrom(clean.chars, N);
}
template <std::size_t N> void readFixed(ByteInput& in, FixedString<N>& s) {
    s.length = in.u8();
    in.copyTo(s.chars, N);
}

} // namespace domora

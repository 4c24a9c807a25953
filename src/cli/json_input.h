#pragma once
// The one checking reader of the JSON that domora-cli takes (`plan create`, `valuation
// create-regions`, `conditions create`, `btx config write`), and the field helpers its
// commands share. The text is refused while it is read when it is larger, nested deeper or
// holds a longer array than the format it describes can, or gives a key twice in one object;
// field values are checked as they are taken (type, range, Windows-1252, control characters).
// Errors are texts naming the key's path ("person.entries[0].name: ...").

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace domora::cli {

using Json = nlohmann::ordered_json;

// No array of any of the files is longer than one of their lists (a 16-bit count).
inline constexpr std::size_t kMaxJsonArrayLength = std::numeric_limits<std::int16_t>::max();

struct JsonFormat {
    // What the text describes, for messages: "a plan".
    const char* name;
    // The path of the top level in messages: "plan".
    const char* root;
    // Objects and arrays inside one another, the top level counted.
    std::size_t maxDepth;
    std::size_t maxBytes;
};

// Parses text into out; a UTF-8 byte-order mark at its start is skipped. The error names the
// key, or says that the text is not JSON or too large; empty when the parse succeeded.
std::string parseCheckedJson(std::string_view text, const JsonFormat& format, Json& out);

// The reading of one JSON value into a field, with the path of its key for messages.
struct Reading {
    std::string path;
    std::string& error;

    bool fail(std::string_view what) {
        if (error.empty())
            error = path + ": " + std::string(what);
        return false;
    }
    Reading at(std::string_view key) const { return {path + "." + std::string(key), error}; }
    Reading at(std::size_t index) const {
        return {path + "[" + std::to_string(index) + "]", error};
    }
};

bool integerIn(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out, Reading r);

// An integer of the field's type and range.
template <std::integral I> bool readInteger(const Json& j, I& out, Reading r) {
    std::int64_t v = 0;
    if (!integerIn(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), v, r))
        return false;
    out = static_cast<I>(v);
    return true;
}

// The first control character (0x00-0x1F, 0x7F) of bytes that is not among `allowed`.
std::optional<unsigned char> forbiddenControl(std::string_view bytes,
                                              std::string_view allowed = {});

// A text of at most maxChars Windows-1252 characters without control characters (but those
// allowed), as its Windows-1252 bytes.
bool readText(const Json& j, std::size_t maxChars, std::string& bytes, Reading r,
              std::string_view allowedControls = {});

// ---- records from their field lists: fields(record, visit) calls visit(key, field) in order ----

template <class T, class ToJson, class Fields>
Json objectOf(const T& value, Fields fields, ToJson toJson) {
    Json j = Json::object();
    auto write = [&](const char* key, const auto& field) { j[key] = toJson(field); };
    fields(value, write);
    return j;
}

bool onlyKnownKeys(const Json& j, const std::vector<std::string_view>& known, Reading r);

// Reads the object's keys into the fields; every key must be a field or one of `extra` (which
// the caller reads). read(json, field, reading) reads one field.
template <class T, class Fields, class Read>
bool readObject(const Json& j, T& value, Fields fields, Read read, Reading r,
                std::initializer_list<std::string_view> extra = {}) {
    if (!j.is_object())
        return r.fail("expected an object");
    std::vector<std::string_view> known(extra);
    auto visit = [&](const char* key, auto& field) {
        known.emplace_back(key);
        if (!r.error.empty())
            return;
        if (const auto it = j.find(key); it != j.end())
            read(*it, field, r.at(key));
    };
    fields(value, visit);
    return r.error.empty() && onlyKnownKeys(j, known, r);
}

} // namespace domora::cli

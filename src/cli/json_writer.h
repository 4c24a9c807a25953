#pragma once
// JSON written as it is produced, without building a document first: the same bytes as
// nlohmann::json's dump() (compact) or dump(indent), for outputs too large to build as a tree
// on every run.

#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace domora::cli {

class JsonWriter {
public:
    // indent < 0: compact; otherwise that many blanks per level, one member or element a line.
    explicit JsonWriter(std::ostream& out, int indent = -1);
    // Writes out what is left in the buffer.
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the open object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(double number);
    template <std::integral T>
    requires(!std::same_as<T, bool>) void value(T number) {
        if constexpr (std::is_signed_v<T>)
            writeInteger(static_cast<std::int64_t>(number));
        else
            writeUnsigned(static_cast<std::uint64_t>(number));
    }

    template <class T> void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newline(std::size_t depth);
    void writeString(std::string_view text);
    void writeInteger(std::int64_t number);
    void writeUnsigned(std::uint64_t number);
    void flushIfLarge();

    std::ostream& out_;
    int indent_;
    std::string buffer_;
    std::vector<bool> empty_; // per open container: nothing written in it yet
    bool afterKey_ = false;
    double lastNumber_ = 0;
    std::string lastText_;
};

} // namespace domora::cli

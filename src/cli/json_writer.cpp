#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

namespace domora::cli {

JsonWriter::JsonWriter(std::ostream& out, int indent) : out_(out), indent_(indent) {
    buffer_.reserve(1 << 16);
}

JsonWriter::~JsonWriter() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

void JsonWriter::flushIfLarge() {
    if (buffer_.size() < (1 << 16))
        return;
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonWriter::newline(std::size_t depth) {
    buffer_ += '\n';
    buffer_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

// The separator before a member or element: none after its key, a comma after a sibling, and
// in the indented form each on a line of its own.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty())
        return;
    if (!empty_.back())
        buffer_ += ',';
    empty_.back() = false;
    if (indent_ >= 0)
        newline(empty_.size());
}

void JsonWriter::open(char bracket) {
    beforeValue();
    buffer_ += bracket;
    empty_.push_back(true);
}

// An empty container closes on its own line: "{}" and "[]".
void JsonWriter::close(char bracket) {
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    if (!wasEmpty && indent_ >= 0)
        newline(empty_.size());
    buffer_ += bracket;
    flushIfLarge();
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeString(name);
    buffer_ += indent_ >= 0 ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(text);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    buffer_ += flag ? "true" : "false";
}

// nlohmann's own shortest form that reads back as the same double ("1.0", "1e-05"). Series
// repeat their values (a constant instalment, zeros after the end): the last text is reused.
void JsonWriter::value(double number) {
    beforeValue();
    if (!std::isfinite(number)) {
        buffer_ += "null";
        return;
    }
    if (std::memcmp(&number, &lastNumber_, sizeof number) != 0 || lastText_.empty()) {
        char text[64];
        const char* end = nlohmann::detail::to_chars(text, text + sizeof text, number);
        lastText_.assign(text, static_cast<std::size_t>(end - text));
        lastNumber_ = number;
    }
    buffer_ += lastText_;
}

void JsonWriter::writeInteger(std::int64_t number) {
    beforeValue();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    buffer_.append(text, static_cast<std::size_t>(result.ptr - text));
}

void JsonWriter::writeUnsigned(std::uint64_t number) {
    beforeValue();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    buffer_.append(text, static_cast<std::size_t>(result.ptr - text));
}

// UTF-8 passes as it is; quotes, backslashes and control characters are escaped as nlohmann
// escapes them.
void JsonWriter::writeString(std::string_view text) {
    buffer_ += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            buffer_ += "\\\"";
            break;
        case '\\':
            buffer_ += "\\\\";
            break;
        case '\b':
            buffer_ += "\\b";
            break;
        case '\t':
            buffer_ += "\\t";
            break;
        case '\n':
            buffer_ += "\\n";
            break;
        case '\f':
            buffer_ += "\\f";
            break;
        case '\r':
            buffer_ += "\\r";
            break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                buffer_ += code;
            } else {
                buffer_ += ch;
            }
        }
    }
    buffer_ += '"';
}

} // namespace domora::cli

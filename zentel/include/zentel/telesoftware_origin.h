#pragma once
// Where a received telesoftware file came from. When a file is named, the terminal writes a
// record of the centre it came from (with the file's size, time and inode, which tie the record
// to this very file) into the folder ".herkunft" of the reception directory, under the file's
// name; a new file of that name removes the old record first. No centre can write there: the
// files it sends are single names inside the reception directory. The host reads the record
// before it runs a received file.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentel {

inline constexpr std::string_view kOriginFolder = ".herkunft";

struct FileOrigin {
    std::string centre; // "HOST:PORT" of a TCP centre, or the number dialled
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since 1970
    std::uint64_t inode = 0;
    friend bool operator==(const FileOrigin&, const FileOrigin&) = default;
};

inline std::string formatOrigin(const FileOrigin& o) {
    std::string centre;
    for (const char c : o.centre) // one line
        centre += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return "centre=" + centre + "\nsize=" + std::to_string(o.size) +
           "\nmodified=" + std::to_string(o.modified) + "\ninode=" + std::to_string(o.inode) + "\n";
}

// The record as formatOrigin writes it; none when any line is missing or malformed.
inline std::optional<FileOrigin> parseOrigin(std::string_view text) {
    FileOrigin o;
    const auto line = [&text](std::string_view key) -> std::optional<std::string_view> {
        if (!text.starts_with(key) || text.size() <= key.size() || text[key.size()] != '=')
            return std::nullopt;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view value = text.substr(key.size() + 1, end - key.size() - 1);
        text.remove_prefix(end + 1);
        return value;
    };
    const auto number = [](std::optional<std::string_view> v, auto& out) {
        return v && !v->empty() &&
               std::from_chars(v->data(), v->data() + v->size(), out).ptr == v->data() + v->size();
    };
    const std::optional<std::string_view> centre = line("centre");
    if (!centre || !number(line("size"), o.size) || !number(line("modified"), o.modified) ||
        !number(line("inode"), o.inode) || !text.empty())
        return std::nullopt;
    o.centre = std::string(*centre);
    return o;
}

} // namespace zentel

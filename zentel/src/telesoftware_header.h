#pragma once
// The fields of a telesoftware file header: the "c" group with the target name, the date and
// the size, and the name reduced to something that may be created in the reception directory.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>

namespace zentel {

struct HeaderDate {
    int year = 0; // 1900 + the first pair
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct FileHeader {
    std::string name; // the bytes after the last ':', '\' or '/' of the target name
    std::optional<HeaderDate> date;
    std::optional<std::uint64_t> size; // the "g" element, most significant byte first
};

// The "c" group at `position` (the 'c' itself), when one stands there: its elements update
// the header; an element longer than its group ends with the group.
void readHeaderGroup(std::span<const std::uint8_t> block, std::size_t position, FileHeader& header);

// The header block "#" 0x06 "1" [E n path] [c group]; nullopt when the markers do not match.
std::optional<FileHeader> readFileHeader(std::span<const std::uint8_t> block);

// The name as a UTF-8 file name, or nullopt when it may not be created: empty, "." or "..",
// the temporary name of the transfers (in any case), a control character, "/", or a byte
// Windows-1252 leaves undefined.
std::optional<std::string> receivableName(const std::string& name);

// The name for the title: control characters shown as '?'.
std::string shownName(const std::string& name);

// The date as a DOS file time holds it, in local time (seconds rounded down to an even
// number); nullopt when a DOS file time cannot hold it.
std::optional<std::time_t> dosFileTime(const HeaderDate& date);

} // namespace zentel

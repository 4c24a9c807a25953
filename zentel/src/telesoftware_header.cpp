#include "telesoftware_header.h"

#include <algorithm>
#include <cstdint>
#include <iconv.h>
#include <string_view>

namespace zentel {
namespace {

constexpr std::uint8_t kNameElement = 'e';
constexpr std::uint8_t kDateElement = 0x7F;
constexpr std::uint8_t kSizeElement = 'g';

std::string lastComponent(std::span<const std::uint8_t> text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ':' || text[i] == '\\' || text[i] == '/')
            start = i + 1;
    return std::string(text.begin() + static_cast<std::ptrdiff_t>(start), text.end());
}

// Twelve digits, two each for year, month, day, hour, minute and second.
std::optional<HeaderDate> dateFrom(std::span<const std::uint8_t> text) {
    if (text.size() < 12)
        return std::nullopt;
    int pairs[6];
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t hi = text[2 * i];
        const std::uint8_t lo = text[2 * i + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9')
            return std::nullopt;
        pairs[i] = (hi - '0') * 10 + (lo - '0');
    }
    return HeaderDate{1900 + pairs[0], pairs[1], pairs[2], pairs[3], pairs[4], pairs[5]};
}

// Most significant byte first; a size beyond 64 bits cannot be met.
std::optional<std::uint64_t> sizeFrom(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return std::nullopt;
    std::uint64_t size = 0;
    for (const std::uint8_t b : bytes) {
        if (size >> 56)
            return UINT64_MAX;
        size = size << 8 | b;
    }
    return size;
}

bool isTemporaryName(const std::string& name) {
    constexpr std::string_view temp = "tswtswts.wts";
    return name.size() == temp.size() &&
           std::equal(name.begin(), name.end(), temp.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
           });
}

bool controlCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool undefinedIn1252(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Windows-1252 without its undefined bytes to UTF-8.
std::string utf8From1252(const std::string& bytes) {
    std::string out;
    const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    std::string in = bytes;
    out.assign(bytes.size() * 3, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

void readHeaderGroup(std::span<const std::uint8_t> block, std::size_t position,
                     FileHeader& header) {
    if (position + 1 >= block.size() || block[position] != 'c')
        return;
    const std::size_t length = block[position + 1];
    const std::size_t end = std::min(block.size(), position + 2 + length);
    std::size_t i = position + 2;
    while (i < end) {
        const std::uint8_t element = block[i];
        const bool known =
            element == kNameElement || element == kDateElement || element == kSizeElement;
        if (!known || i + 1 >= end) {
            ++i; // any other byte stands alone
            continue;
        }
        const std::size_t from = i + 2;
        const std::size_t to = std::min(end, from + block[i + 1]);
        const auto value = block.subspan(from, to - from);
        if (element == kNameElement)
            header.name = lastComponent(value);
        else if (element == kDateElement)
            header.date = dateFrom(value);
        else
            header.size = sizeFrom(value);
        i = to;
    }
}

std::optional<FileHeader> readFileHeader(std::span<const std::uint8_t> block) {
    if (block.size() < 3 || block[0] != '#' || block[1] != 0x06 || block[2] != '1')
        return std::nullopt;
    FileHeader header;
    std::size_t position = 3;
    if (block.size() > 4 && block[3] == 'E')
        position = 5 + std::size_t{block[4]}; // a path text, not used
    readHeaderGroup(block, position, header);
    return header;
}

std::optional<std::string> receivableName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || isTemporaryName(name))
        return std::nullopt;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (controlCharacter(u) || undefinedIn1252(u) || c == '/')
            return std::nullopt;
    }
    std::string utf8 = utf8From1252(name);
    if (utf8.empty())
        return std::nullopt;
    return utf8;
}

std::string shownName(const std::string& name) {
    std::string shown = name;
    for (char& c : shown) {
        const auto u = static_cast<unsigned char>(c);
        if (controlCharacter(u) || undefinedIn1252(u))
            c = '?';
    }
    return utf8From1252(shown);
}

std::optional<std::time_t> dosFileTime(const HeaderDate& d) {
    if (d.year < 1980 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second / 2 * 2;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

} // namespace zentel

#include "core/base/profile_file.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

#include "core/base/file_io.h"

namespace domora {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A value between a pair of equal quotes is read without them.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Quotes what reading would otherwise change (outer blanks, outer quotes), so that a value
// reads back exactly as it was written.
std::string quoteForFile(std::string_view v) {
    const bool needsQuotes =
        !v.empty() && (isBlank(v.front()) || isBlank(v.back()) || unquote(v).size() != v.size());
    return needsQuotes ? "\"" + std::string(v) + "\"" : std::string(v);
}

bool isStorableSection(std::string_view s) {
    return !s.empty() && trim(s).size() == s.size() && !hasLineBreak(s) &&
           s.find(']') == std::string_view::npos;
}

bool isStorableKey(std::string_view k) {
    return !k.empty() && trim(k).size() == k.size() && !hasLineBreak(k) &&
           k.find('=') == std::string_view::npos && k.front() != '[' && k.front() != ';';
}

// The length of the UTF-8 character at i; a byte that does not start a well-formed sequence
// is a character of its own.
std::size_t charLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80           ? 1
                            : (b >> 5) == 0x6  ? 2
                            : (b >> 4) == 0xE  ? 3
                            : (b >> 3) == 0x1E ? 4
                                               : 1;
    if (i + len > s.size())
        return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

} // namespace

bool profileNamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string cutToCharacters(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < n; ++chars)
        i += charLength(text, i);
    return std::string(text.substr(0, i));
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size() && i + charLength(text, i) <= maxBytes)
        i += charLength(text, i);
    return std::string(text.substr(0, i));
}

std::string joinProfileKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) {
        out += k;
        out += kProfileKeySeparator;
    }
    return out;
}

int readProfileInt(std::string_view text, int fallback) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (!isDigit(i))
        return fallback;
    constexpr long long kHeld = -static_cast<long long>(INT_MIN);
    long long v = 0;
    for (; isDigit(i); ++i)
        v = std::min(v * 10 + (text[i] - '0'), kHeld);
    if (negative)
        return static_cast<int>(-v);
    return static_cast<int>(std::min<long long>(v, INT_MAX));
}

// ---------------------------------------------------------------------------------------------

ProfileText ProfileText::parse(std::string_view bytes) {
    ProfileText t;
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::string_view s = trim(line);
        if (!s.empty() && s.front() == '[') {
            std::string_view name = s.substr(1);
            name = name.substr(0, name.find(']'));
            t.sections_.push_back({std::string(trim(name)), std::string(line), {}});
            continue;
        }
        Line l{std::string(line), {}, {}};
        if (!s.empty() && s.front() != ';') {
            const std::size_t eq = s.find('=');
            if (eq != std::string_view::npos) {
                l.key = trim(s.substr(0, eq));
                l.value = trim(s.substr(eq + 1));
            }
        }
        if (t.sections_.empty())
            t.preamble_.push_back(std::move(l.text));
        else
            t.sections_.back().lines.push_back(std::move(l));
    }
    return t;
}

std::string ProfileText::serialize() const {
    std::string out;
    for (const std::string& line : preamble_)
        out.append(line).push_back('\n');
    for (const Section& s : sections_) {
        out.append(s.header).push_back('\n');
        for (const Line& line : s.lines)
            out.append(line.text).push_back('\n');
    }
    return out;
}

const ProfileText::Section* ProfileText::find(std::string_view section) const {
    for (const Section& s : sections_)
        if (profileNamesEqual(s.name, section))
            return &s;
    return nullptr;
}

ProfileText::Section* ProfileText::find(std::string_view section) {
    return const_cast<Section*>(std::as_const(*this).find(section));
}

std::vector<std::string> ProfileText::sections() const {
    std::vector<std::string> out;
    for (const Section& s : sections_)
        out.push_back(s.name);
    return out;
}

std::optional<std::vector<std::string>> ProfileText::keys(std::string_view section) const {
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    std::vector<std::string> out;
    for (const Line& l : s->lines)
        if (!l.key.empty())
            out.push_back(l.key);
    return out;
}

std::optional<std::string> ProfileText::value(std::string_view section,
                                              std::string_view key) const {
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    for (const Line& l : s->lines)
        if (!l.key.empty() && profileNamesEqual(l.key, key))
            return std::string(unquote(l.value));
    return std::nullopt;
}

bool ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!isStorableSection(section) || !isStorableKey(key) || hasLineBreak(value))
        return false;
    const std::string stored = quoteForFile(value);

    Section* s = find(section);
    if (!s) {
        // A blank line before a new section, as the file's own sections usually have.
        const std::string* last = nullptr;
        if (!sections_.empty())
            last = sections_.back().lines.empty() ? &sections_.back().header
                                                  : &sections_.back().lines.back().text;
        else if (!preamble_.empty())
            last = &preamble_.back();
        if (last && !trim(*last).empty()) {
            if (sections_.empty())
                preamble_.emplace_back();
            else
                sections_.back().lines.push_back({});
        }
        sections_.push_back({std::string(section), "[" + std::string(section) + "]", {}});
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (!l.key.empty() && profileNamesEqual(l.key, key)) {
            l.value = stored;
            l.text = l.key + "=" + stored;
            return true;
        }
    }
    // After the section's last line that is not blank, so that blank lines stay before the
    // next section.
    auto at = s->lines.end();
    while (at != s->lines.begin() && trim(std::prev(at)->text).empty())
        --at;
    s->lines.insert(at, Line{std::string(key) + "=" + stored, std::string(key), stored});
    return true;
}

void ProfileText::removeKey(std::string_view section, std::string_view key) {
    if (Section* s = find(section))
        std::erase_if(s->lines, [&](const Line& l) {
            return !l.key.empty() && profileNamesEqual(l.key, key);
        });
}

void ProfileText::removeSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) { return profileNamesEqual(s.name, section); });
}

// ---------------------------------------------------------------------------------------------

ProfileText ProfileFile::load() const {
    FileBytes f = readFileBounded(path_, kProfileFileMaxBytes);
    return ProfileText::parse(f.status == FileBytes::Status::Ok ? f.bytes : std::string());
}

std::string ProfileFile::readString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view fallback) const {
    const ProfileText t = load();
    if (key) {
        const std::optional<std::string> v = t.value(section, *key);
        return cutToProfileValue(v ? *v : fallback);
    }
    const std::optional<std::vector<std::string>> k = t.keys(section);
    return cutToProfileValue(k ? joinProfileKeys(*k) : std::string(fallback));
}

int ProfileFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> v = load().value(section, key);
    return v ? readProfileInt(*v, fallback) : fallback;
}

std::optional<std::vector<std::string>> ProfileFile::keys(std::string_view section) const {
    return load().keys(section);
}

namespace {
// An edit says whether it changed the text; an unchanged text is not written again.
enum class Change { Refused, Unchanged, Changed };
} // namespace

template <class Edit> bool ProfileFile::update(Edit edit) {
    const FileBytes f = readFileBounded(path_, kProfileFileMaxBytes);
    if (f.status != FileBytes::Status::Ok && f.status != FileBytes::Status::Missing)
        return false;
    ProfileText t = ProfileText::parse(f.bytes);
    switch (edit(t)) {
    case Change::Refused:
        return false;
    case Change::Unchanged:
        return true;
    case Change::Changed:
        break;
    }
    return writeFileAtomically(path_, t.serialize());
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    return update([&](ProfileText& t) {
        return t.set(section, key, value) ? Change::Changed : Change::Refused;
    });
}

bool ProfileFile::deleteKey(std::string_view section, std::string_view key) {
    return update([&](ProfileText& t) {
        if (!t.value(section, key))
            return Change::Unchanged;
        t.removeKey(section, key);
        return Change::Changed;
    });
}

bool ProfileFile::deleteSection(std::string_view section) {
    return update([&](ProfileText& t) {
        if (!t.keys(section))
            return Change::Unchanged;
        t.removeSection(section);
        return Change::Changed;
    });
}

bool ProfileFile::rewrite(const std::function<bool(ProfileText&)>& edit) {
    return update([&](ProfileText& t) { return edit(t) ? Change::Changed : Change::Refused; });
}

} // namespace domora

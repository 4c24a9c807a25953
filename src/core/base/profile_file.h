#pragma once
// Profile (INI) files with the semantics of the old platform's profile functions: sections and
// keys keep their file order, names compare without regard to case, a missing key gives the
// caller's default, a value read is cut to 255 characters, and the keys of a section can be
// listed. Any bytes parse; writes replace the file atomically.
//
// Text is UTF-8; the 255 characters are counted as UTF-8 characters (a stray byte counts as
// one), so a cut never splits a character.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domora {

inline constexpr std::size_t kProfileValueChars = 255;
// Follows every key in a section's key list.
inline constexpr char kProfileKeySeparator = '\x01';
// Larger files are not read (defaults are given) and not rewritten.
inline constexpr std::size_t kProfileFileMaxBytes = 4u << 20;

// The parsed contents of a profile file.
class ProfileText {
public:
    static ProfileText parse(std::string_view bytes);
    std::string serialize() const;

    std::vector<std::string> sections() const;
    // The keys of the first section of that name, in file order; nullopt without the section.
    std::optional<std::vector<std::string>> keys(std::string_view section) const;
    // The value of the first such key (quotes removed, not cut); nullopt when missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets a key, adding the section or the key at its end. False, and nothing changed, when a
    // name or the value cannot stand in a line of the file (line breaks, '=' in a key, ...).
    bool set(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

private:
    struct Line {
        std::string text;  // the line as it stands in the file
        std::string key;   // empty for blank lines, comments and lines without '='
        std::string value; // as written, quotes not yet removed
    };
    struct Section {
        std::string name;
        std::string header;
        std::vector<Line> lines;
    };
    const Section* find(std::string_view section) const;
    Section* find(std::string_view section);

    std::vector<std::string> preamble_; // lines before the first section
    std::vector<Section> sections_;
};

bool profileNamesEqual(std::string_view a, std::string_view b);
// The first n characters of a UTF-8 text.
std::string cutToCharacters(std::string_view text, std::size_t n);
// The whole characters of a UTF-8 text that fit into maxBytes bytes.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);
// The first 255 characters.
inline std::string cutToProfileValue(std::string_view text) {
    return cutToCharacters(text, kProfileValueChars);
}
// Each key followed by the separator, in the given order.
std::string joinProfileKeys(const std::vector<std::string>& keys);
// The profile reader of integers: blanks, an optional sign and the leading digits; without
// digits the default. Values beyond the int range are held at its ends.
int readProfileInt(std::string_view text, int fallback);

// A profile file on disk; every call reads the file afresh, every write rewrites it.
class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // With a key: its value, or the default. Without a key: the section's key list joined by
    // the separator, or the default when the section is missing. Cut to 255 characters.
    std::string readString(std::string_view section, std::optional<std::string_view> key,
                           std::string_view fallback) const;
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // The whole key list, not cut; nullopt without the section.
    std::optional<std::vector<std::string>> keys(std::string_view section) const;

    // False when the file could not be written (it is then unchanged).
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);
    // The whole text edited and written in one step; false when the file cannot be read or
    // written, or the edit refuses (returns false). Nothing changes then.
    bool rewrite(const std::function<bool(ProfileText&)>& edit);

    // An empty text when the file is missing, unreadable or too large.
    ProfileText load() const;

private:
    template <class Edit> bool update(Edit edit);

    std::filesystem::path path_;
};

} // namespace domora

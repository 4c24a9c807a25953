#pragma once
// The private INI file of the program: settings and the plan list. Created once at start-up,
// when it checks that the file belongs to this version of the program.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/base/profile_file.h"

namespace domora {

inline constexpr std::string_view kIniBaseName = "domora";
inline constexpr int kIniVersion = 100;
inline constexpr int kIniMagicNumber = 1234;
inline constexpr std::size_t kIniBaseNameChars = 252;

inline constexpr std::string_view kIniFileSection = "inifile";
inline constexpr std::string_view kLocationSection = "LOCATION";
inline constexpr std::string_view kLocationPathKey = "PATH";
inline constexpr std::string_view kModemSection = "ModemType";
inline constexpr std::string_view kModemKey = "Modem";

inline constexpr std::string_view kIniCaption = "IniFiles";
inline constexpr std::string_view kNoIniFileNameText =
    "Kann keinen Filenamen für .ini-Datei ermitteln";
inline constexpr std::string_view kWrongIniVersionText = "Falsche Version der .ini-Datei";

class IniStore {
public:
    // Opens the store: the file is the base name (cut to 252 characters; without one, the first
    // 8 characters of the application's name) with ".ini", in the Windows directory unless the
    // name has a directory of its own. A file of this program with another version, or no name
    // at all, is reported through the dialogue and gives nothing: the program must then end.
    // Any other file is claimed for this version, its other sections untouched.
    static std::optional<IniStore> create(const std::filesystem::path& windowsDirectory,
                                          std::string_view baseName,
                                          std::string_view applicationName, int expectedVersion,
                                          UserDialogue& dialogue);

    const std::filesystem::path& fileName() const { return file_.path(); }

    // With a key: its value or the default; without: the section's keys, each followed by
    // byte 1, or the default when the section is missing. At most 255 characters.
    std::string readText(std::string_view section, std::optional<std::string_view> key,
                         std::string_view fallback) const;
    void readTextInto(std::string_view section, std::optional<std::string_view> key,
                      std::string_view fallback, std::string& out) const;
    // As readText, into a zero-terminated buffer; as many whole characters as fit. Gives the
    // number of bytes before the terminator.
    std::size_t readTextIntoBuffer(std::string_view section, std::optional<std::string_view> key,
                                   std::string_view fallback, std::span<char> buffer) const;

    // The value read by the profile reader of integers; the default when the key is missing.
    int readNumber(std::string_view section, std::string_view key, int fallback) const;

    // Writes report whether the file took the change; the old program never asked.
    bool writeText(std::string_view section, std::string_view key, std::string_view text);
    bool writeNumber(std::string_view section, std::string_view key, int number);

    // One greater than the number of the section's last key ("1" without keys), moved on past
    // any key that is already taken so that a new key never names an existing plan.
    std::string newKey(std::string_view section) const;
    // Deletes the plan file of the key in the data directory (errors ignored; only a key of
    // decimal digits names a file) and then the key.
    bool deleteKey(std::string_view section, std::string_view key);

    // LOCATION / PATH with "/" after it (stored backslashes become slashes); empty when the
    // key is missing or empty, so that plan files are then looked up in the current directory.
    std::string dataPath() const;

    // The whole key list of a section (not cut); nullopt without the section.
    std::optional<std::vector<std::string>> keys(std::string_view section) const;
    // The file's contents as of now, for readers of a whole section.
    ProfileText contents() const { return file_.load(); }
    // Several changes in one atomic write: see ProfileFile::rewrite.
    bool rewrite(const std::function<bool(ProfileText&)>& edit) { return file_.rewrite(edit); }

private:
    explicit IniStore(std::filesystem::path path) : file_(std::move(path)) {}
    ProfileFile file_;
};

// The key after the last of keys, never one of them: see IniStore::newKey.
std::string nextNumericKey(const std::vector<std::string>& keys);

} // namespace domora

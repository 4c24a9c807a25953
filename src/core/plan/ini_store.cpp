#include "core/plan/ini_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "core/plan/plan_index.h"

namespace domora {
namespace {

constexpr std::string_view kMagicNumberKey = "magicnumber";
constexpr std::string_view kVersionKey = "version";
constexpr int kUnclaimedMagicNumber = 4321;
constexpr std::size_t kApplicationNameChars = 8;

} // namespace

std::optional<IniStore> IniStore::create(const std::filesystem::path& windowsDirectory,
                                         std::string_view baseName,
                                         std::string_view applicationName, int expectedVersion,
                                         UserDialogue& dialogue) {
    std::string name = !baseName.empty() ? cutToCharacters(baseName, kIniBaseNameChars)
                                         : cutToCharacters(applicationName, kApplicationNameChars);
    if (name.empty()) {
        dialogue.message(kNoIniFileNameText, kIniCaption, Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
    std::filesystem::path path(name + ".ini");
    if (!path.has_parent_path())
        path = windowsDirectory / path;
    if (path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }

    IniStore store(std::move(path));
    if (store.readNumber(kIniFileSection, kMagicNumberKey, kUnclaimedMagicNumber) ==
        kIniMagicNumber) {
        if (store.readNumber(kIniFileSection, kVersionKey, 0) != expectedVersion) {
            dialogue.message(kWrongIniVersionText, kIniCaption, Buttons::Ok, Icon::Exclamation);
            return std::nullopt;
        }
    } else {
        store.writeNumber(kIniFileSection, kMagicNumberKey, kIniMagicNumber);
        store.writeNumber(kIniFileSection, kVersionKey, expectedVersion);
    }
    return store;
}

std::string IniStore::readText(std::string_view section, std::optional<std::string_view> key,
                               std::string_view fallback) const {
    return file_.readString(section, key, fallback);
}

void IniStore::readTextInto(std::string_view section, std::optional<std::string_view> key,
                            std::string_view fallback, std::string& out) const {
    out = readText(section, key, fallback);
}

std::size_t IniStore::readTextIntoBuffer(std::string_view section,
                                         std::optional<std::string_view> key,
                                         std::string_view fallback, std::span<char> buffer) const {
    if (buffer.empty())
        return 0;
    const std::string text = cutToBytes(readText(section, key, fallback), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

int IniStore::readNumber(std::string_view section, std::string_view key, int fallback) const {
    return file_.readInt(section, key, fallback);
}

bool IniStore::writeText(std::string_view section, std::string_view key, std::string_view text) {
    return file_.writeString(section, key, text);
}

bool IniStore::writeNumber(std::string_view section, std::string_view key, int number) {
    return writeText(section, key, std::to_string(number));
}

std::string IniStore::newKey(std::string_view section) const {
    return nextNumericKey(keys(section).value_or(std::vector<std::string>{}));
}

bool IniStore::deleteKey(std::string_view section, std::string_view key) {
    if (const std::optional<std::filesystem::path> plan = planFilePath(dataPath(), key)) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(*plan, ignored)))
            std::filesystem::remove(*plan, ignored);
    }
    return file_.deleteKey(section, key);
}

std::string IniStore::dataPath() const {
    // Not cut to 255 characters: a cut path would put plan files into another directory.
    std::string path = file_.load().value(kLocationSection, kLocationPathKey).value_or("");
    if (path.empty())
        return path;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.back() != '/')
        path += '/';
    return path;
}

std::optional<std::vector<std::string>> IniStore::keys(std::string_view section) const {
    return file_.keys(section);
}

std::string nextNumericKey(const std::vector<std::string>& keys) {
    // The number of the last key, read as the profile reader reads numbers; "x" when there
    // is none, which counts as 0.
    long long number = std::max(0, readProfileInt(keys.empty() ? "x" : keys.back(), 0));
    const std::unordered_set<std::string> taken(keys.begin(), keys.end());
    std::string candidate;
    do
        candidate = std::to_string(++number);
    while (taken.contains(candidate));
    return candidate;
}

} // namespace domora

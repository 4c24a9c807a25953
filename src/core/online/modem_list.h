#pragma once
// The list of modems and their command strings, "modem.lst" with its copy "btx_konf.DAT" in
// the installation directory: a typed object stream holding one list (type 50) of modem
// entries (type 7056).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/plan_stream.h"
#include "zentel/access_config.h"

namespace domora {

inline constexpr std::string_view kModemListFile = "modem.lst";
inline constexpr std::string_view kModemListCopy = "btx_konf.DAT";

// Texts in UTF-8; in the file each holds at most 254 Windows-1252 characters (its size byte
// counts the text's own length byte too).
struct ModemEntry {
    std::string name;
    std::string baudRate; // "2400", "1200", "1200 / 75", ...
    std::string dialCommand;
    std::string resetCommand;
    std::string initCommand;
    std::string hangupCommand;
    bool operator==(const ModemEntry&) const = default;
};

using ModemList = ObjectList<ModemEntry>;

// Nothing when the bytes are no modem list.
std::optional<ModemList> decodeModemList(std::string_view bytes);
std::string encodeModemList(const ModemList& list);

// "modem.lst", else "btx_konf.DAT"; an empty list when neither can be read.
ModemList loadModemList(const std::filesystem::path& installDir);
// Writes "modem.lst" and then the same bytes to "btx_konf.DAT", each atomically.
bool saveModemList(const std::filesystem::path& installDir, const ModemList& list);

// What choosing the entry does to the access record: its baud rate (2400 for "2400", else
// 1200), the echo wait for "2400" and "1200" only, reset and initialisation joined by "|~~",
// CR as terminator, its dial and hang-up commands, no start page and no dial suffix. The
// commands are cut to the record's 40 characters.
void applyModemEntry(const ModemEntry& entry, zentel::AccessConfig& record);

} // namespace domora

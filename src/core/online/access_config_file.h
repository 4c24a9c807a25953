#pragma once
// "ReZ.cfg": the online access record on disk, with its three secret fields scrambled.

#include <filesystem>
#include <string>
#include <string_view>

#include "zentel/access_config.h"

namespace domora {

enum class ConfigLoad {
    Loaded,       // the file's values
    OtherVersion, // the record was left as it was, only its version became current
    Defaults,     // no file, a short file or an unreadable one: every field its default
};

// The file's 462 bytes. The connection identifier is scrambled with the key phrase, the
// subscriber number and then the password with the clear connection identifier.
std::string encodeAccessConfig(const zentel::AccessConfig& record, std::string_view keyPhrase);
// Reads as much as the bytes hold, into record as Load does.
ConfigLoad decodeAccessConfig(std::string_view bytes, std::string_view keyPhrase,
                              zentel::AccessConfig& record);

ConfigLoad loadAccessConfig(const std::filesystem::path& file, std::string_view keyPhrase,
                            zentel::AccessConfig& record);
// Writes atomically, readable by the owner only. Returns an empty text, or the failure
// (the file is then as it was).
std::string saveAccessConfig(const std::filesystem::path& file, std::string_view keyPhrase,
                             const zentel::AccessConfig& record);

} // namespace domora

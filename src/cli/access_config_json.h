#pragma once
// The online access record as JSON for `domora-cli btx config`: texts in UTF-8, numbers
// and flags as stored. The three secret fields are masked unless they are revealed.

#include <nlohmann/json.hpp>
#include <string>

#include "zentel/access_config.h"

namespace domora::cli {

// What a masked secret shows; written back, it stands for "keep the stored value".
inline constexpr const char* kMaskedSecret = "********";

nlohmann::ordered_json accessConfigToJson(const zentel::AccessConfig& record, bool reveal);
// Applies the keys present in json to record (others stay as they are). Returns an empty
// text, or what is wrong; record is then unchanged.
std::string applyAccessConfigJson(const nlohmann::ordered_json& json,
                                  zentel::AccessConfig& record);

} // namespace domora::cli

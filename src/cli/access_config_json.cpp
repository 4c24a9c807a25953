/*
 * Turns the access record into JSON and applies JSON to it, both driven by the same two field
 * tables, so a text or flag added there is written, recognised and read without further code. The
 * numbers are handled by hand in each direction. Applying first refuses unknown keys, then changes
 * a copy field by field and assigns it to the caller's record after the last check. Errors come
 * back as text, with an empty text for success.
 */
#include "cli/access_config_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "cli/json_input.h"
#include "core/base/text_1252.h"

namespace domora::cli {
namespace {

using zentel::AccessConfig;
using zentel::Text40;

// The member pointer lets one loop reach every text of a record. The table's order is also the
// order of the keys in the output, as ordered_json keeps insertion order.
struct TextField {
    const char* key;
    Text40 AccessConfig::*field;
    bool secret;
    std::string_view controls = {}; // the control characters the field may hold
};

// The modem commands write CR as "|" and a pause as "~"; only the command terminator is a
// control character itself, and the start page is a request with initiator and terminator.
constexpr std::array kTextFields = {
    TextField{"initCommand", &AccessConfig::initCommand, false},
    TextField{"terminator", &AccessConfig::terminator, false, "\r\n"},
    TextField{"dialCommand", &AccessConfig::dialCommand, false},
    TextField{"phoneNumber", &AccessConfig::phoneNumber, false},
    TextField{"dialSuffix", &AccessConfig::dialSuffix, false},
    TextField{"hangupCommand", &AccessConfig::hangupCommand, false},
    TextField{"connectionId", &AccessConfig::connectionId, true},
    TextField{"subscriberNumber", &AccessConfig::subscriberNumber, true},
    TextField{"coUserNumber", &AccessConfig::coUserNumber, false},
    TextField{"password", &AccessConfig::password, true},
    TextField{"startPage", &AccessConfig::startPage, false, "\x13\r\x1c"},
};

// Written as the stored number, such as 1, but read from true and false as well.
struct FlagField {
    const char* key;
    std::uint8_t AccessConfig::*field;
};

constexpr std::array kFlagFields = {
    FlagField{"autoLogon", &AccessConfig::autoLogon},
    FlagField{"autoDial", &AccessConfig::autoDial},
    FlagField{"freeSubscriber", &AccessConfig::freeSubscriber},
};

// A missing key returns before the range check and leaves value alone, so callers preset it with
// the current number. Fractions are refused, even 1.0. An integer beyond 64 signed bits wraps:
// 18446744073709551615 for "switches" becomes -1 and fails the lower bound.
std::string readInteger(const nlohmann::ordered_json& json, const char* key, std::int64_t low,
                        std::int64_t high, std::int64_t& value) {
    const auto it = json.find(key);
    if (it == json.end())
        return "";
    // Booleans count just where the range is 0 to 1; "port": true is an error.
    if (it->is_boolean() && low == 0 && high == 1)
        value = it->get<bool>() ? 1 : 0;
    else if (it->is_number_integer())
        value = it->get<std::int64_t>();
    else
        return std::string("\"") + key + "\" must be an integer";
    if (value < low || value > high)
        return std::string("\"") + key + "\" must lie between " + std::to_string(low) + " and " +
               std::to_string(high);
    return "";
}

} // namespace

nlohmann::ordered_json accessConfigToJson(const AccessConfig& r, bool reveal) {
    nlohmann::ordered_json j;
    j["version"] = r.version;
    j["port"] = r.port;
    j["baudRate"] = r.baudRate;
    for (const TextField& f : kTextFields) {
        const Text40& text = r.*f.field;
        // An empty secret is shown as empty even when masked, so one can see that none is stored.
        const bool mask = f.secret && !reveal && !text.empty();
        j[f.key] = mask ? std::string(kMaskedSecret) : utf8From1252(text.bytes());
    }
    for (const FlagField& f : kFlagFields)
        j[f.key] = r.*f.field;
    j["switches"] = r.switches;
    return j;
}

std::string applyAccessConfigJson(const nlohmann::ordered_json& json, AccessConfig& record) {
    if (!json.is_object())
        return "the input must be a JSON object";
    // Must name each number read below, or its key is refused as unknown before it is read.
    static const std::array kNumberKeys = {"version", "port", "baudRate", "switches"};
    for (const auto& [key, value] : json.items()) {
        bool known = std::find(kNumberKeys.begin(), kNumberKeys.end(), key) != kNumberKeys.end();
        for (const TextField& f : kTextFields)
            known = known || key == f.key;
        for (const FlagField& f : kFlagFields)
            known = known || key == f.key;
        // A misspelt "baudrate" would otherwise leave the old speed in place without a word.
        if (!known)
            return "unknown key \"" + key + "\"";
    }

    // Work on a copy: an error in a later field must not leave the earlier ones applied.
    AccessConfig r = record;
    // Low and high are both the current version, so the key is checked but not stored.
    std::int64_t v = zentel::kAccessConfigVersion;
    if (auto e = readInteger(json, "version", v, v, v); !e.empty())
        return e;
    v = r.port;
    if (auto e = readInteger(json, "port", 1, 4, v); !e.empty())
        return e;
    r.port = static_cast<std::int16_t>(v);
    v = r.baudRate;
    if (auto e = readInteger(json, "baudRate", 1200, 2400, v); !e.empty())
        return e;
    // The range alone would let 1800 through.
    if (v != 1200 && v != 2400)
        return "\"baudRate\" must be 1200 or 2400";
    r.baudRate = static_cast<std::int16_t>(v);
    v = r.switches;
    if (auto e = readInteger(json, "switches", 0, std::numeric_limits<std::uint16_t>::max(), v);
        !e.empty())
        return e;
    r.switches = static_cast<std::uint16_t>(v);
    for (const FlagField& f : kFlagFields) {
        v = r.*f.field;
        if (auto e = readInteger(json, f.key, 0, 1, v); !e.empty())
            return e;
        r.*f.field = static_cast<std::uint8_t>(v);
    }
    for (const TextField& f : kTextFields) {
        const auto it = json.find(f.key);
        if (it == json.end())
            continue;
        if (!it->is_string())
            return std::string("\"") + f.key + "\" must be a text";
        const std::string utf8 = it->get<std::string>();
        // The mask stands for the stored value in secret fields; in the others eight asterisks are
        // ordinary text.
        if (f.secret && utf8 == kMaskedSecret)
            continue;
        const std::string bytes = cp1252FromUtf8(utf8);
        // Converting back must give the same text: "€" has a place in Windows-1252 and survives,
        // "Ω" has none and shows up as a difference.
        if (utf8From1252(bytes) != utf8)
            return std::string("\"") + f.key + "\" holds characters that Windows-1252 lacks";
        // Measured after the conversion, where a character is one byte: 40 times "ä" is 80 bytes
        // in UTF-8 but 40 here.
        if (bytes.size() > Text40::capacity())
            return std::string("\"") + f.key + "\" is longer than 40 characters";
        if (const auto c = forbiddenControl(bytes, f.controls)) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", *c);
            return std::string("\"") + f.key + "\" holds the control character " + code;
        }
        (r.*f.field).setBytes(bytes);
    }
    // The one write to the caller's record, reached when every check has passed.
    record = r;
    return "";
}

} // namespace domora::cli

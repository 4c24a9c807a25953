// Profile (INI) files: any bytes parse, every listed key can be read, a rewrite is stable and
// a value written reads back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/profile_file.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileText text = ProfileText::parse(bytes);

    for (const std::string& section : text.sections()) {
        const auto keys = text.keys(section);
        if (!keys)
            __builtin_trap();
        if (cutToProfileValue(joinProfileKeys(*keys)).size() > 4 * kProfileValueChars)
            __builtin_trap();
        for (const std::string& key : *keys) {
            const auto value = text.value(section, key);
            if (!value)
                __builtin_trap();
            readProfileInt(*value, 0);
        }
    }

    const std::string once = text.serialize();
    if (ProfileText::parse(once).serialize() != once)
        __builtin_trap();

    if (text.set("FILES", "1", " Plan \"1\" ")) {
        if (ProfileText::parse(text.serialize()).value("files", "1") != " Plan \"1\" ")
            __builtin_trap();
    }
    text.removeKey("FILES", "1");
    if (text.value("FILES", "1"))
        __builtin_trap();
    text.removeSection("inifile");
    if (text.keys("INIFILE"))
        __builtin_trap();
    return 0;
}

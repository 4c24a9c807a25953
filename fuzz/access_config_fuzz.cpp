// "ReZ.cfg": any bytes read without harm, and a record read from them writes and reads back
// the same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/online/access_config_file.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kPhrase = "DomoraDatexJ94";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zentel::AccessConfig record;
    if (decodeAccessConfig(bytes, kPhrase, record) != ConfigLoad::Loaded)
        return 0;
    const std::string written = encodeAccessConfig(record, kPhrase);
    if (written.size() != zentel::kAccessConfigFileSize)
        __builtin_trap();
    zentel::AccessConfig again;
    if (decodeAccessConfig(written, kPhrase, again) != ConfigLoad::Loaded ||
        std::memcmp(&again, &record, sizeof record) != 0 ||
        encodeAccessConfig(again, kPhrase) != written)
        __builtin_trap();
    return 0;
}

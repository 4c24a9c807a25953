#pragma once
// The online access record. The host hands the terminal a copy of these 464 bytes; the
// configuration file holds the first 462 of them (everything but the chosen modem's number).
// Texts are Windows-1252 bytes here; conversion to UTF-8 is the host's business.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentel {

// A length byte and up to N characters in N + 1 bytes. The bytes after the text are not
// significant; setBytes writes zeros there.
template <std::size_t N> struct LengthText {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t length = 0;
    char chars[N] = {};

    constexpr LengthText() = default;
    constexpr explicit LengthText(std::string_view raw) { setBytes(raw); }

    // Never reaches beyond the capacity, whatever the length byte says.
    constexpr std::string_view bytes() const { return {chars, std::min<std::size_t>(length, N)}; }
    constexpr void setBytes(std::string_view raw) {
        const std::size_t n = std::min(raw.size(), N);
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = i < n ? raw[i] : '\0';
        length = static_cast<std::uint8_t>(n);
    }
    constexpr bool empty() const { return length == 0; }
    static constexpr std::size_t capacity() { return N; }
};

using Text40 = LengthText<40>;
static_assert(sizeof(Text40) == 41);

inline constexpr std::int16_t kAccessConfigVersion = 102;
inline constexpr std::size_t kAccessConfigFileSize = 462;

// Bits of AccessConfig::switches.
enum DisplaySwitch : std::uint16_t {
    kShowDrcs = 1u << 0,
    kShowColours = 1u << 1,
    kShowSizes = 1u << 2,
    kWaitForEcho = 1u << 3,
};

// Field order and sizes are the record's layout (little-endian numbers on disk).
struct AccessConfig {
    std::int16_t version = kAccessConfigVersion;
    std::int16_t port = 1; // COM1 to COM4
    std::int16_t baudRate = 2400;
    Text40 initCommand{"at z"}; // reset and initialisation
    Text40 terminator{"\r"};    // ends every modem command
    Text40 dialCommand{"at dp"};
    Text40 phoneNumber{"01910"};
    Text40 dialSuffix;
    Text40 hangupCommand{"~~~+++~~~at h0"};
    Text40 connectionId;     // scrambled in the file
    Text40 subscriberNumber; // scrambled in the file
    Text40 coUserNumber;
    Text40 password; // scrambled in the file
    Text40 startPage;
    std::uint8_t autoLogon = 0;
    std::uint8_t autoDial = 1;
    std::uint8_t freeSubscriber = 0; // log-on with the subscriber number
    std::uint16_t switches = 0x00FF;
    std::int16_t modemNumber = -1; // memory only
};

static_assert(sizeof(AccessConfig) == 464);
static_assert(offsetof(AccessConfig, initCommand) == 6);
static_assert(offsetof(AccessConfig, connectionId) == 252);
static_assert(offsetof(AccessConfig, startPage) == 416);
static_assert(offsetof(AccessConfig, autoLogon) == 457);
static_assert(offsetof(AccessConfig, switches) == 460);
static_assert(offsetof(AccessConfig, modemNumber) == 462);

} // namespace zentel

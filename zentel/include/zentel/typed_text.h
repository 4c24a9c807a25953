#pragma once
// What the user types, in the form the centre takes: CEPT text. ASCII goes out as itself;
// letters with a diacritic as SS2, the non-spacing diacritic of the supplementary set and the
// base letter; the other signs and letters of the supplementary set as SS2 and their code.
// A character that CEPT cannot show has no form and is never sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentel {

inline constexpr std::uint8_t kInitiatorByte = 0x13;  // "*" of the keypad
inline constexpr std::uint8_t kTerminatorByte = 0x1C; // "#" of the keypad
inline constexpr std::uint8_t kSingleShift2 = 0x19;

// The character that a keyboard character of BTXWMCHAR stands for: below 0x100 a
// Windows-1252 byte, from 0x100 on a Unicode code point.
char32_t typedCharacter(std::uint16_t key);

// The CEPT bytes of a printable character (0x20 and above), or none.
std::optional<std::string> ceptForm(char32_t c);

// The code points of UTF-8 text; a byte that begins no valid sequence becomes U+FFFD.
std::u32string codePointsOfUtf8(std::string_view text);

// The character as UTF-8 (for messages).
std::string utf8Of(char32_t c);

} // namespace zentel

#pragma once
// Record files hold Windows-1252 text; the code holds UTF-8.

#include <string>
#include <string_view>

namespace domora {

// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// C1 code point of the same number, so that any byte string survives a round trip.
std::string utf8From1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'; malformed UTF-8 likewise.
std::string cp1252FromUtf8(std::string_view utf8);

// The lower-case form of a Windows-1252 character (letters with accents and the few letters
// of 0x8A-0x9F included), as the old platform compared texts without regard to case.
char lowerCase1252(char c);
// Whether text begins with prefix, both UTF-8, compared in Windows-1252 without regard to case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace domora

#pragma once
// The key phrase of the "ReZ.cfg" scrambler is a setting, not part of the code: the
// environment variable DOMORA_REZ_KEY_PHRASE when it is set and not empty, else the value
// the build was configured with (cmake/Settings.cmake). Reading and writing must use the
// same phrase, or the three secret fields come back as noise.

#include <string>

namespace domora {

inline constexpr const char* kKeyPhraseVariable = "DOMORA_REZ_KEY_PHRASE";

std::string accessConfigKeyPhrase();

} // namespace domora

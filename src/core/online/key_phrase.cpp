#include "core/online/key_phrase.h"

#include <cstdlib>

#include "core/online/build_settings.h"

namespace domora {

std::string accessConfigKeyPhrase() {
    const char* set = std::getenv(kKeyPhraseVariable);
    if (set && *set)
        return set;
    return kBuiltInKeyPhrase;
}

} // namespace domora

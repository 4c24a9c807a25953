#pragma once
// A process that holds the subscriber's unscrambled secrets (connection identifier, subscriber
// number, password) must not write them into a core dump, nor let another process of the
// same user read its memory.

#include <sys/prctl.h>

namespace zentel {

inline void keepSecretsOutOfCoreDumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

inline bool secretsKeptOutOfCoreDumps() {
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
}

} // namespace zentel

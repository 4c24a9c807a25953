#pragma once
// `domora-cli cept ...`: CEPT videotex pages decoded by the terminal library.

#include "cli/command.h"

namespace domora::cli {

int runCept(const Args& args, Io& io);

// `cept screen FILE [--json]`: the screen after decoding the file's bytes.
int runCeptScreen(const Args& args, Io& io);

} // namespace domora::cli

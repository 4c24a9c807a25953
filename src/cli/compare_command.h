#pragma once
// `domora-cli compare FILE.dmr [--current NAME] --financing NAME [--financing NAME ...]`:
// the texts of the columns of the comparison of financings as JSON.

#include "cli/command.h"

namespace domora::cli {

int runCompare(const Args& args, Io& io);

} // namespace domora::cli

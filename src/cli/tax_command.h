#pragma once
// `domora-cli tax FILE.dmr [--person NAME] [--property NAME] [--financing NAME]`: the tax
// advantages of the picked entries as JSON, the summary and detail values of year indexes
// 0 to 39.

#include "cli/command.h"

namespace domora::cli {

int runTax(const Args& args, Io& io);

} // namespace domora::cli

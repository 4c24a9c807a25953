#pragma once
// domora-cli valuation ... and domora-cli conditions ...: the valuation module's files and the
// lenders' conditions library's files as JSON, and the shipped files made from JSON.

#include "cli/command.h"

namespace domora::cli {

int runValuation(const Args& args, Io& io);
int runConditions(const Args& args, Io& io);

} // namespace domora::cli

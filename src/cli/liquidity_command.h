#pragma once
// `domora-cli liquidity FILE.dmr [picks] [--from K] [--count N]`: the liquidity of the
// picked entries month by month as JSON, the whole-DM figures of the liquidity window.

#include "cli/command.h"

namespace domora::cli {

int runLiquidity(const Args& args, Io& io);

} // namespace domora::cli

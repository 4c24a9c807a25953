#pragma once
// `domora-cli tariff INCOME [--splitting]`: the income tax of the 1990 tariff in whole DM.

#include "cli/command.h"

namespace domora::cli {

int runTariff(const Args& args, Io& io);

} // namespace domora::cli

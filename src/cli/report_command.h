#pragma once
// `domora-cli report FILE.dmr [--person NAME] [--property NAME] [--financing NAME]
// [--sections all|LIST] (--pdf OUT.pdf | --text)`: the plan report as the program prints it.

#include "cli/command.h"

namespace domora::cli {

int runReport(const Args& args, Io& io);

} // namespace domora::cli

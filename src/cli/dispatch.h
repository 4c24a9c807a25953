#pragma once
// The command words of domora-cli, their usage and help, and the choice of the command.

#include "cli/command.h"

namespace domora::cli {

// The whole command line without the program's name: `--help`, `--version`, `COMMAND
// --help`, or a command and its arguments. Returns the exit status.
int runDomoraCli(const Args& args, Io& io);

} // namespace domora::cli

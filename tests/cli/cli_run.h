#pragma once
// A command of domora-cli run in-process, its standard input given and its output and error
// kept as text.

#include <sstream>
#include <string>

#include "cli/command.h"

namespace domora::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun runCli(int (*command)(const cli::Args&, cli::Io&), const cli::Args& args,
                     const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    cli::Io io{in, out, err};
    const int status = command(args, io);
    return {status, out.str(), err.str()};
}

} // namespace domora::testing

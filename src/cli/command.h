#pragma once
// The subcommands of domora-cli. Each takes its arguments (without the command words
// that selected it) and the three streams, and returns the exit status:
// 0 success, 1 a failure of the work itself, 2 bad arguments or input.

#include <iosfwd>
#include <string>
#include <vector>

namespace domora::cli {

using Args = std::vector<std::string>;

struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

} // namespace domora::cli

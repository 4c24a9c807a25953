#include "cli/btx_command.h"

#include <ostream>

namespace domora::cli {

int runBtx(const Args& args, Io& io) {
    const auto rest = [&](std::size_t words) { return Args(args.begin() + words, args.end()); };
    if (args.size() >= 2 && args[0] == "config" && args[1] == "show")
        return runBtxConfigShow(rest(2), io);
    if (args.size() >= 2 && args[0] == "config" && args[1] == "write")
        return runBtxConfigWrite(rest(2), io);
    if (!args.empty() && args[0] == "replay")
        return runBtxReplay(rest(1), io);
    if (!args.empty() && args[0] == "connect")
        return runBtxConnect(rest(1), io);
    io.err << "domora-cli btx: expected \"config show\", \"config write\", \"replay\" or "
              "\"connect\"\n";
    return kExitUsage;
}

} // namespace domora::cli

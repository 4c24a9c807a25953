#include "cli/btx_command.h"

#include <ostream>

#include "zentel/secret_memory.h"

namespace domora::cli {

int runBtx(const Args& args, Io& io) {
    // Every btx command may hold the subscriber's secrets in clear (read from standard input,
    // from REZ.CFG, or sent on the line).
    zentel::keepSecretsOutOfCoreDumps();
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

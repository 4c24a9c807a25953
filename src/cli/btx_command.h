#pragma once
// `domora-cli btx ...`: the online access configuration and the videotex terminal.

#include "cli/command.h"

namespace zentel {
struct ConnectLimits;
}

namespace domora::cli {

int runBtx(const Args& args, Io& io);

// The subcommands, each with the arguments after its own words.
int runBtxConfigShow(const Args& args, Io& io);
int runBtxConfigWrite(const Args& args, Io& io);
int runBtxReplay(const Args& args, Io& io);
int runBtxConnect(const Args& args, Io& io);
// The same with other time-outs (tests).
int runBtxConnect(const Args& args, Io& io, const zentel::ConnectLimits& limits);

} // namespace domora::cli

#pragma once
// `domora-cli followup FILE.dmr [picks]`: the follow-up financing of the picked financing's
// credits with a fixed period, as JSON.

#include "cli/command.h"

namespace domora::cli {

int runFollowUp(const Args& args, Io& io);

} // namespace domora::cli

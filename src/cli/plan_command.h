#pragma once
// `domora-cli plan dump FILE.dmr` prints a plan file as JSON (see plan_json.h);
// `domora-cli plan create FILE.json OUT.dmr` writes such JSON as a plan file, as the program
// writes plans. Dump then create of a file the program wrote gives the same bytes.

#include "cli/command.h"

namespace domora::cli {

int runPlan(const Args& args, Io& io);

int runPlanDump(const Args& args, Io& io);
int runPlanCreate(const Args& args, Io& io);

} // namespace domora::cli

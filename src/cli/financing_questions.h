#pragma once
// `domora-cli budget`, `domora-cli solve` and the file form of `domora-cli effrate`: the
// planning questions on a plan file's financing, as JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace domora::cli {

// domora-cli budget FILE.dmr [--person NAME] [--property NAME] [--financing NAME]
//     [--reserve DM] [--years N]
int runBudget(const Args& args, Io& io);

// domora-cli solve FILE.dmr [picks] --credit N (--instalment DM | --term MONTHS | --loan-for DM)
int runSolve(const Args& args, Io& io);

// domora-cli effrate FILE.dmr [--financing NAME]
int runFinancingEffectiveRate(const Args& args, Io& io);

// A DM amount with at most two decimals after "." or "," ("750", "750.5", "750,50"), in
// pfennigs; none for anything else.
std::optional<std::int64_t> parseCents(std::string_view text);

} // namespace domora::cli

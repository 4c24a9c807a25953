#pragma once
// `domora-cli effrate`, `nominal-for` and `payout-for`: the effective rate of a credit and its
// two inverses, arguments in the stored units of the credit records.

#include "cli/command.h"

namespace domora::cli {

// PAYOUT NOMINAL REPAYMENT FIXEDMONTHS INSTALMENTPERIOD REPAYMENTPERIOD INTERESTPERIOD
int runEffectiveRate(const Args& args, Io& io);
// PAYOUT EFFECTIVE REPAYMENT FIXEDMONTHS I R Z
int runNominalFor(const Args& args, Io& io);
// NOMINAL EFFECTIVE REPAYMENT FIXEDMONTHS I R Z
int runPayoutFor(const Args& args, Io& io);

} // namespace domora::cli

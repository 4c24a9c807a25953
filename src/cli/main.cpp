// domora-cli: the engines of Domora from the command line.

#include <iostream>
#include <new>
#include <string_view>

#include "cli/btx_command.h"
#include "cli/cept_command.h"
#include "cli/command.h"
#include "cli/compare_command.h"
#include "cli/effective_rate_command.h"
#include "cli/followup_command.h"
#include "cli/liquidity_command.h"
#include "cli/plan_command.h"
#include "cli/report_command.h"
#include "cli/schedule_command.h"
#include "cli/tariff_command.h"
#include "cli/tax_command.h"
#include "cli/valuation_command.h"

namespace {

using domora::cli::Args;
using domora::cli::Io;

struct Command {
    std::string_view name;
    int (*run)(const Args&, Io&);
    std::string_view usage;
};

// One row per command word; docs/command-line.md documents each.
constexpr Command kCommands[] = {
    {"btx", domora::cli::runBtx,
     "btx config show REZ.CFG [--reveal] | btx config write REZ.CFG < JSON | "
     "btx replay FILE [--config REZ.CFG] [--reveal] | "
     "btx connect (--port PATH | --tcp HOST:PORT) [--config REZ.CFG]"},
    {"cept", domora::cli::runCept,
     "cept screen FILE [--json] [--tsw DIR] | "
     "cept render FILE --png OUT.png [--size WIDTHxHEIGHT] [--no-colour] [--no-size] [--no-drcs]"},
    {"effrate", domora::cli::runEffectiveRate,
     "effrate PAYOUT NOMINAL REPAYMENT FIXEDMONTHS INSTALMENTPERIOD REPAYMENTPERIOD "
     "INTERESTPERIOD"},
    {"nominal-for", domora::cli::runNominalFor,
     "nominal-for PAYOUT EFFECTIVE REPAYMENT FIXEDMONTHS I R Z"},
    {"payout-for", domora::cli::runPayoutFor,
     "payout-for NOMINAL EFFECTIVE REPAYMENT FIXEDMONTHS I R Z"},
    {"schedule", domora::cli::runSchedule,
     "schedule FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
     "[--csv [--credit N]]"},
    {"plan", domora::cli::runPlan, "plan dump FILE.dmr | plan create FILE.json OUT.dmr"},
    {"tariff", domora::cli::runTariff, "tariff INCOME [--splitting]"},
    {"tax", domora::cli::runTax,
     "tax FILE.dmr [--person NAME] [--property NAME] [--financing NAME]"},
    {"liquidity", domora::cli::runLiquidity,
     "liquidity FILE.dmr [--person NAME] [--property NAME] [--financing NAME] [--from K] "
     "[--count N]"},
    {"compare", domora::cli::runCompare,
     "compare FILE.dmr [--person NAME] [--property NAME] [--current NAME] --financing NAME "
     "[--financing NAME ...]"},
    {"followup", domora::cli::runFollowUp,
     "followup FILE.dmr [--person NAME] [--property NAME] [--financing NAME]"},
    {"report", domora::cli::runReport,
     "report FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
     "[--sections all|person,property,financing,schedules,tax,followup] (--pdf OUT.pdf | --text)"},
    {"valuation", domora::cli::runValuation,
     "valuation catalog OBJEKT.DAT | valuation regions DARODO.DAT | "
     "valuation create-regions FILE.json OUT.DAT"},
    {"conditions", domora::cli::runConditions,
     "conditions show dmr_db.dat | conditions objects dmr_obj.dat | "
     "conditions create FILE.json OUT.DAT"},
};

int usage(std::ostream& err) {
    err << "Aufruf: domora-cli BEFEHL [ARGUMENTE]\n";
    for (const Command& c : kCommands)
        if (c.run)
            err << "  domora-cli " << c.usage << '\n';
    return domora::cli::kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    Io io{std::cin, std::cout, std::cerr};
    if (args.empty())
        return usage(std::cerr);
    for (const Command& c : kCommands) {
        if (c.run && c.name == args.front()) {
            args.erase(args.begin());
            try {
                return c.run(args, io);
            } catch (const std::bad_alloc&) {
                std::cerr << "domora-cli " << c.name << ": not enough memory\n";
                return domora::cli::kExitFailure;
            }
        }
    }
    std::cerr << "domora-cli: unbekannter Befehl \"" << args.front() << "\"\n";
    return usage(std::cerr);
}

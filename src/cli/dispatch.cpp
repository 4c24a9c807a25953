#include "cli/dispatch.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/btx_command.h"
#include "cli/cept_command.h"
#include "cli/compare_command.h"
#include "cli/effective_rate_command.h"
#include "cli/financing_questions.h"
#include "cli/followup_command.h"
#include "cli/liquidity_command.h"
#include "cli/plan_command.h"
#include "cli/report_command.h"
#include "cli/schedule_command.h"
#include "cli/tariff_command.h"
#include "cli/tax_command.h"
#include "cli/valuation_command.h"

#ifndef DOMORA_VERSION
#define DOMORA_VERSION "unknown"
#endif

namespace domora::cli {
namespace {

struct Command {
    std::string_view name;
    int (*run)(const Args&, Io&);
    // Its forms, " | " between them; `COMMAND --help` prints one a line.
    std::string_view usage;
    // What it does, one line of `--help`.
    std::string_view summary;
};

// One row per command word; docs/command-line.md documents each.
constexpr Command kCommands[] = {
    {"btx", runBtx,
     "btx config show REZ.CFG [--reveal] | btx config write REZ.CFG < JSON | "
     "btx replay FILE [--config REZ.CFG] [--reveal] | "
     "btx connect (--port PATH | --tcp HOST:PORT) [--config REZ.CFG]",
     "the online access record (ReZ.cfg) and terminal sessions without a window"},
    {"cept", runCept,
     "cept screen FILE [--json] [--tsw DIR] | "
     "cept render FILE --png OUT.png [--size WIDTHxHEIGHT] [--no-colour] [--no-size] [--no-drcs]",
     "a videotex page as text, as JSON or as a PNG picture"},
    {"effrate", runEffectiveRate,
     "effrate PAYOUT NOMINAL REPAYMENT FIXEDMONTHS INSTALMENTPERIOD REPAYMENTPERIOD "
     "INTERESTPERIOD | effrate FILE.dmr [--financing NAME]",
     "the effective interest rate of a loan, or of a plan's whole financing"},
    {"nominal-for", runNominalFor, "nominal-for PAYOUT EFFECTIVE REPAYMENT FIXEDMONTHS I R Z",
     "the nominal rate of a loan for an effective rate"},
    {"payout-for", runPayoutFor, "payout-for NOMINAL EFFECTIVE REPAYMENT FIXEDMONTHS I R Z",
     "the payout rate of a loan for an effective rate"},
    {"schedule", runSchedule,
     "schedule FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
     "[--csv [--credit N]]",
     "the repayment schedules of a plan's financing, as JSON or CSV"},
    {"plan", runPlan, "plan dump FILE.dmr | plan create FILE.json OUT.dmr",
     "a plan file as JSON, and a plan file made from JSON"},
    {"tariff", runTariff, "tariff INCOME [--splitting]", "the income tax of a taxable income"},
    {"tax", runTax, "tax FILE.dmr [--person NAME] [--property NAME] [--financing NAME] [--csv]",
     "the tax basis and the tax values of a plan, year by year"},
    {"liquidity", runLiquidity,
     "liquidity FILE.dmr [--person NAME] [--property NAME] [--financing NAME] [--from K] "
     "[--count N] [--csv]",
     "the liquidity of a plan, year by year"},
    {"compare", runCompare,
     "compare FILE.dmr [--person NAME] [--property NAME] [--current NAME] --financing NAME "
     "[--financing NAME ...] [--csv]",
     "financings of a plan side by side"},
    {"budget", runBudget,
     "budget FILE.dmr [--person NAME] [--property NAME] [--financing NAME] [--reserve DM] "
     "[--years N]",
     "the largest financing the household's monthly reserve carries"},
    {"solve", runSolve,
     "solve FILE.dmr [--person NAME] [--property NAME] [--financing NAME] --credit N "
     "--instalment DM | "
     "solve FILE.dmr [--person NAME] [--property NAME] [--financing NAME] --credit N "
     "--term MONTHS | "
     "solve FILE.dmr [--person NAME] [--property NAME] [--financing NAME] --credit N "
     "--loan-for DM",
     "goal seek on a fixed-rate mortgage: its repayment, term or loan"},
    {"followup", runFollowUp,
     "followup FILE.dmr [--person NAME] [--property NAME] [--financing NAME] [--csv]",
     "the follow-up financing: the debt left after each fixed period and its cost at other rates"},
    {"report", runReport,
     "report FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
     "[--sections all|person,property,financing,schedules,tax,followup] (--pdf OUT.pdf | --text)",
     "the plan report as PDF or as text"},
    {"valuation", runValuation,
     "valuation catalog OBJEKT.DAT | valuation regions DARODO.DAT | "
     "valuation create-regions FILE.json OUT.DAT",
     "the valuation catalog and the regional price table as JSON, and the table from JSON"},
    {"conditions", runConditions,
     "conditions show dmr_db.dat | conditions objects dmr_obj.dat | "
     "conditions create FILE.json OUT.DAT",
     "the lenders' conditions and comparison objects as JSON, and the conditions from JSON"},
};

const Command* find(std::string_view name) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const Command& c) { return c.name == name; });
    return it != std::end(kCommands) ? it : nullptr;
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

void printForms(std::ostream& out, std::string_view usage) {
    for (std::size_t start = 0;;) {
        const std::size_t bar = usage.find(" | ", start);
        out << "  domora-cli " << usage.substr(start, bar - start) << '\n';
        if (bar == std::string_view::npos)
            return;
        start = bar + 3;
    }
}

void printHelp(std::ostream& out) {
    out << "usage: domora-cli COMMAND [ARGUMENTS]\n"
           "       domora-cli COMMAND --help\n"
           "       domora-cli --help | --version\n"
           "\n"
           "The engines of Domora from the command line.\n"
           "\n"
           "Commands:\n";
    for (const Command& c : kCommands)
        out << "  " << c.name << std::string(c.name.size() < 13 ? 13 - c.name.size() : 1, ' ')
            << c.summary << '\n';
    out << "\n"
           "Exit status: 0 success, 1 the work failed, 2 bad arguments or input (with a message\n"
           "on standard error); a terminal session ended by SIGINT or SIGTERM: 128 plus the\n"
           "signal's number.\n";
}

int usage(std::ostream& err) {
    err << "usage: domora-cli COMMAND [ARGUMENTS] (domora-cli --help lists the commands)\n";
    for (const Command& c : kCommands)
        printForms(err, c.usage);
    return kExitUsage;
}

} // namespace

int runDomoraCli(const Args& all, Io& io) {
    if (all.empty())
        return usage(io.err);
    if (isHelp(all.front())) {
        printHelp(io.out);
        return kExitOk;
    }
    if (all.front() == "--version") {
        io.out << "domora-cli " << DOMORA_VERSION << '\n';
        return kExitOk;
    }
    const Command* c = find(all.front());
    if (!c) {
        io.err << "domora-cli: unknown command \"" << all.front() << "\"\n";
        return usage(io.err);
    }
    const Args args(all.begin() + 1, all.end());
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return isHelp(a); })) {
        io.out << "usage:\n";
        printForms(io.out, c->usage);
        std::string summary(c->summary);
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
        io.out << '\n' << summary << ".\n";
        return kExitOk;
    }
    try {
        return c->run(args, io);
    } catch (const std::bad_alloc&) {
        io.err << "domora-cli " << c->name << ": not enough memory\n";
        return kExitFailure;
    }
}

} // namespace domora::cli

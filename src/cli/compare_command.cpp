#include "cli/compare_command.h"

#include <array>
#include <nlohmann/json.hpp>

#include "cli/csv_flag.h"
#include "cli/evaluation_plan.h"
#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/financing_comparison.h"

namespace domora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli compare FILE.dmr [--person NAME] [--property NAME] [--current NAME] "
    "--financing NAME [--financing NAME ...] [--csv]\n";

// The plan's own financing is picked with --current; --financing names the compared ones.
constexpr std::array<std::string_view, kAreaCount> kComparePicks = {"--person", "--property",
                                                                    "--current"};
constexpr std::string_view kFinancingOption[] = {"--financing"};

nlohmann::ordered_json columnJson(const ComparisonColumn& c) {
    nlohmann::ordered_json j;
    j["name"] = c.name;
    j["loanSum"] = c.loanSum;
    j["start"] = c.start;
    j["duration"] = c.duration;
    j["maxMonthlyPayment"] = c.maxMonthlyPayment;
    j["residualAfter5Years"] = c.residualAfter5Years;
    j["totalTaxSaving"] = c.totalTaxSaving;
    j["totalCost"] = c.totalCost;
    j["effectiveRate"] = c.effectiveRate;
    return j;
}

} // namespace

int runCompare(const Args& arguments, Io& io) {
    Args args = arguments;
    const bool csv = takeCsvFlag(args);
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "compare", kComparePicks, kFinancingOption, kUsage, io.err);
    if (!parsed)
        return kExitUsage;
    if (parsed->options.empty()) {
        io.err << "domora-cli compare: name at least one --financing to compare\n" << kUsage;
        return kExitUsage;
    }
    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "compare", io.err);
    if (!plan)
        return kExitUsage;
    Workspace& workspace = *plan->workspace;
    for (const std::string& warning : plan->warnings)
        io.err << "domora-cli compare: " << warning << '\n';

    // Every name first: a wrong one leaves nothing half computed.
    std::vector<const PlanEntry*> picks;
    for (const auto& [option, name] : parsed->options) {
        const PlanEntry* entry = workspace.plan.list(DataArea::Financing).find(name);
        if (!entry) {
            io.err << "domora-cli compare: the plan has no financing \"" << name << "\"\n";
            return kExitUsage;
        }
        picks.push_back(entry);
    }

    ScriptedDialogue dialogue;
    FinancingComparison comparison;
    comparison.setUp(workspace, dialogue);
    for (const PlanEntry* entry : picks)
        comparison.pick(workspace, *entry, dialogue);

    if (csv) {
        printCsv(io.out, comparisonTable(comparison));
        return kExitOk;
    }
    nlohmann::ordered_json columns = nlohmann::ordered_json::array();
    for (int i = 0; i <= comparison.lastColumn(); ++i)
        columns.push_back(columnJson(comparison.column(i)));
    nlohmann::ordered_json out;
    out["columns"] = std::move(columns);
    io.out << out.dump() << '\n';
    return kExitOk;
}

} // namespace domora::cli

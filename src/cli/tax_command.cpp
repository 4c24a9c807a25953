#include "cli/tax_command.h"

#include <nlohmann/json.hpp>

#include "cli/csv_flag.h"
#include "cli/evaluation_plan.h"
#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/tax_values.h"

namespace domora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli tax FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--csv]\n";

// The years the tax window can scroll to, whatever the year count says.
constexpr int kListedYears = 40;

nlohmann::ordered_json yearJson(const TaxInputs& in, int a) {
    nlohmann::ordered_json summary = nlohmann::ordered_json::array();
    nlohmann::ordered_json detail = nlohmann::ordered_json::array();
    for (int kind = 1; kind <= kTaxValueKinds; ++kind)
        summary.push_back(TaxSummaryValue(in, kind, a));
    for (int kind = 1; kind <= kTaxValueKinds; ++kind)
        detail.push_back(TaxDetailValue(in, kind, a));
    nlohmann::ordered_json year;
    year["index"] = a;
    year["year"] = calendarYearOf(monthNumberOf(in.schedules.FinancingStart())) + a;
    year["summary"] = std::move(summary);
    year["detail"] = std::move(detail);
    return year;
}

} // namespace

int runTax(const Args& arguments, Io& io) {
    Args args = arguments;
    const bool csv = takeCsvFlag(args);
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "tax", kPickOptions, {}, kUsage, io.err);
    if (!parsed)
        return kExitUsage;
    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "tax", io.err);
    if (!plan)
        return kExitUsage;
    const TaxInputs in = *taxInputsOf(*plan->workspace);
    if (csv) {
        for (const std::string& warning : plan->warnings)
            io.err << "domora-cli tax: " << warning << '\n';
        printCsv(io.out, taxTable(in));
        return kExitOk;
    }

    // The years in ascending order, as the window and the report evaluate them.
    nlohmann::ordered_json years = nlohmann::ordered_json::array();
    for (int a = 0; a < kListedYears; ++a)
        years.push_back(yearJson(in, a));

    nlohmann::ordered_json out;
    out["taxYearCount"] = TaxYearCount(in.basis);
    out["totalTaxSaving"] = TotalTaxSaving(in);
    out["warnings"] = plan->warnings;
    out["years"] = std::move(years);
    io.out << out.dump() << '\n';
    return kExitOk;
}

} // namespace domora::cli

#include "cli/followup_command.h"

#include <nlohmann/json.hpp>

#include "cli/csv_flag.h"
#include "cli/evaluation_plan.h"
#include "core/base/rounding.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/follow_up_financing.h"

namespace domora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli followup FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--csv]\n";

// Amounts and rates to the pfennig and the hundredth of a percent, as the windows show them.
double cents(double x) {
    return roundHalfAway(x * 100.0) / 100.0;
}

nlohmann::ordered_json rowJson(const FollowUpRow& r) {
    nlohmann::ordered_json j;
    j["step"] = r.step;
    j["rate"] = cents(r.rate);
    j["instalment"] = cents(r.instalment);
    j["months"] = r.months;
    j["totalInterest"] = cents(r.totalInterest);
    j["totalCost"] = cents(r.totalCost);
    j["residualLeft"] = cents(r.residualLeft);
    return j;
}

nlohmann::ordered_json creditJson(const FollowUpCredit& f) {
    nlohmann::ordered_json j;
    j["slot"] = f.slot;
    j["kind"] = int(f.kind);
    j["fixedRateMonths"] = f.fixedRateMonths;
    j["fixedEnd"] = formatDate(f.fixedEnd, DateForm::MonthYear4);
    j["residualDebt"] = cents(f.residualDebt);
    j["estimatedRate"] = cents(f.estimatedRate);
    j["repaymentRate"] = cents(f.repaymentRate);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const FollowUpRow& r : f.rows)
        rows.push_back(rowJson(r));
    j["rows"] = std::move(rows);
    return j;
}

} // namespace

int runFollowUp(const Args& arguments, Io& io) {
    Args args = arguments;
    const bool csv = takeCsvFlag(args);
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "followup", kPickOptions, {}, kUsage, io.err);
    if (!parsed)
        return kExitUsage;
    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "followup", io.err);
    if (!plan)
        return kExitUsage;
    for (const std::string& warning : plan->warnings)
        io.err << "domora-cli followup: " << warning << '\n';
    const Workspace& w = *plan->workspace;
    const CreditList* credits = pickedCredits(w);
    const std::vector<FollowUpCredit> followUp =
        credits ? followUpFinancing(w.schedules, *credits) : std::vector<FollowUpCredit>{};
    if (csv) {
        printCsv(io.out, followUpTable(followUp));
        return kExitOk;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FollowUpCredit& f : followUp)
            list.push_back(creditJson(f));
    nlohmann::ordered_json out;
    out["credits"] = std::move(list);
    io.out << out.dump() << '\n';
    return kExitOk;
}

} // namespace domora::cli

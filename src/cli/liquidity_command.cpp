#include "cli/liquidity_command.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "cli/csv_flag.h"
#include "cli/evaluation_plan.h"
#include "core/credit/credit_schedule.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/evaluation_tables.h"
#include "core/evaluations/liquidity.h"

namespace domora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli liquidity FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--from K] [--count N] [--csv]\n";

constexpr std::string_view kRangeOptions[] = {"--from", "--count"};

// Without --count the months run up to this one.
constexpr int kDefaultLastMonth = 479;

std::optional<int> numberIn(std::string_view text, int lo, int hi) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo ||
        value > hi)
        return std::nullopt;
    return value;
}

nlohmann::ordered_json monthJson(const LiquidityMonth& m, int k) {
    nlohmann::ordered_json j;
    j["index"] = k;
    j["month"] = formatDate(m.month, DateForm::MonthYear4);
    j["grossIncome"] = shownDm(m.grossIncome);
    j["taxDeduction"] = shownDm(m.taxDeduction);
    j["socialInsurance"] = shownDm(m.socialInsurance);
    j["healthInsurance"] = shownDm(m.healthInsurance);
    j["netPay"] = m.netPay;
    j["livingCosts"] = shownDm(m.livingCosts);
    j["homeCosts"] = shownDm(m.homeCosts);
    j["available"] = m.available;
    j["financingCosts"] = shownDm(m.financingCosts);
    j["reserve"] = m.reserve;
    return j;
}

} // namespace

int runLiquidity(const Args& arguments, Io& io) {
    Args args = arguments;
    const bool csv = takeCsvFlag(args);
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "liquidity", kPickOptions, kRangeOptions, kUsage, io.err);
    if (!parsed)
        return kExitUsage;
    int from = 0;
    std::optional<int> count;
    for (const auto& [option, value] : parsed->options) {
        const std::optional<int> n = option == "--from" ? numberIn(value, 0, kLastMonthIndex)
                                                        : numberIn(value, 1, kLastMonthIndex + 1);
        if (!n) {
            io.err << "domora-cli liquidity: " << option << " \"" << value << "\" is not "
                   << (option == "--from" ? "a month index from 0 to 480"
                                          : "a number of months from 1 to 481")
                   << '\n';
            return kExitUsage;
        }
        if (option == "--from")
            from = *n;
        else
            count = *n;
    }
    // The spreadsheet holds every month the window reaches unless a range is asked for.
    const int defaultLast = csv && parsed->options.empty() ? kLastMonthIndex : kDefaultLastMonth;
    const int months = count ? *count : std::max(1, defaultLast - from + 1);
    if (from + months - 1 > kLastMonthIndex) {
        io.err << "domora-cli liquidity: the months end at index 480; --from " << from
               << " --count " << months << " goes beyond\n";
        return kExitUsage;
    }

    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "liquidity", io.err);
    if (!plan)
        return kExitUsage;
    const TaxInputs in = *taxInputsOf(*plan->workspace);
    for (const std::string& warning : plan->warnings)
        io.err << "domora-cli liquidity: " << warning << '\n';

    if (csv) {
        SpreadsheetTable table = liquidityTable(in);
        table.rows = {table.rows.begin() + from, table.rows.begin() + from + months};
        printCsv(io.out, table);
        return kExitOk;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int k = from; k < from + months; ++k)
        list.push_back(monthJson(LiquidityOf(in, k), k));
    nlohmann::ordered_json out;
    out["months"] = std::move(list);
    io.out << out.dump() << '\n';
    return kExitOk;
}

} // namespace domora::cli

#include "cli/plan_picks.h"

#include <algorithm>

#include "cli/input_file.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_file.h"

namespace domora::cli {

const PlanEntry* pickedEntry(const EntryList& list, const std::optional<std::string>& name) {
    if (name)
        return list.find(*name);
    return list.count() > 0 ? list.at(list.count() - 1) : nullptr;
}

std::optional<PlanLists> loadPlanFile(const std::string& file, std::string_view command,
                                      std::ostream& err) {
    const auto bytes = readInputFile(file, kPlanFileMaxBytes, command, err);
    if (!bytes)
        return std::nullopt;
    DecodedPlan plan = decodePlan(*bytes);
    if (plan.beeps() > 0)
        err << "domora-cli " << command << ": \"" << file
            << "\" is damaged or holds older records; showing what could be read\n";
    return std::move(plan.lists);
}

bool pickAllThree(FinancingPlan& plan, PlanLists lists, const EntryPicks& picks,
                  std::string_view command, std::ostream& err) {
    plan.replaceLists(std::move(lists));
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const PlanEntry* entry = pickedEntry(plan.lists[area], picks[area]);
        if (!entry) {
            err << "domora-cli " << command << ": the plan has no " << kAreaWords[area];
            if (picks[area])
                err << " \"" << *picks[area] << '"';
            else
                err << " entry";
            err << '\n';
            return false;
        }
        plan.selections[area].pick(entry);
    }
    return true;
}

std::optional<PlanArgs> parsePlanArgs(const Args& args, std::string_view command,
                                      std::span<const std::string_view, kAreaCount> pickOptions,
                                      std::span<const std::string_view> valueOptions,
                                      std::string_view usage, std::ostream& err) {
    PlanArgs parsed;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto pick = std::find(pickOptions.begin(), pickOptions.end(), arg);
        const bool isValueOption =
            std::find(valueOptions.begin(), valueOptions.end(), arg) != valueOptions.end();
        if (pick != pickOptions.end() || isValueOption) {
            if (i + 1 >= args.size()) {
                err << "domora-cli " << command << ": " << arg << " needs a value\n" << usage;
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (pick != pickOptions.end())
                parsed.picks[std::size_t(pick - pickOptions.begin())] = value;
            else
                parsed.options.emplace_back(arg, value);
        } else if (!arg.starts_with("--") && !haveFile) {
            parsed.file = arg;
            haveFile = true;
        } else {
            err << "domora-cli " << command << ": unexpected argument \"" << arg << "\"\n" << usage;
            return std::nullopt;
        }
    }
    if (!haveFile) {
        err << usage;
        return std::nullopt;
    }
    return parsed;
}

} // namespace domora::cli

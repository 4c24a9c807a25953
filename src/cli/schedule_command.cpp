#include "cli/schedule_command.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "cli/plan_picks.h"
#include "cli/schedule_output.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"

namespace domora::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli schedule FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--csv [--credit N]]\n";

std::optional<int> positiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ScheduleRequest> parseScheduleArgs(const Args& args, std::ostream& err) {
    ScheduleRequest request;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool isPick = false;
        for (std::size_t area = 0; area < kAreaCount; ++area) {
            if (arg != kPickOptions[area])
                continue;
            isPick = true;
            if (i + 1 >= args.size()) {
                err << "domora-cli schedule: " << arg << " needs a name\n";
                return std::nullopt;
            }
            request.picks[area] = args[++i];
        }
        if (isPick)
            continue;
        if (arg == "--csv") {
            request.csv = true;
        } else if (arg == "--credit") {
            const std::optional<int> n =
                i + 1 < args.size() ? positiveNumber(args[i + 1]) : std::nullopt;
            if (!n) {
                err << "domora-cli schedule: --credit needs a schedule number from 1\n";
                return std::nullopt;
            }
            request.credit = n;
            ++i;
        } else if (!arg.starts_with("--") && !haveFile) {
            request.file = arg;
            haveFile = true;
        } else {
            err << "domora-cli schedule: unexpected argument \"" << arg << "\"\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!haveFile) {
        err << kUsage;
        return std::nullopt;
    }
    if (request.credit && !request.csv) {
        err << "domora-cli schedule: --credit goes with --csv\n";
        return std::nullopt;
    }
    return request;
}

int printSchedules(const std::array<EntryList, kAreaCount>& lists, const ScheduleRequest& request,
                   Io& io) {
    const PlanEntry* financing = nullptr;
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const PlanEntry* entry = pickedEntry(lists[area], request.picks[area]);
        if (request.picks[area] && !entry) {
            io.err << "domora-cli schedule: the plan has no " << kAreaWords[area] << " \""
                   << *request.picks[area] << "\"\n";
            return kExitUsage;
        }
        if (area == areaIndex(DataArea::Financing))
            financing = entry;
    }

    // A plan without a financing has no credits: its schedule set is empty.
    const CreditList none;
    const CreditList* credits = financing ? recordAs<CreditList>(financing->recordRef()) : nullptr;
    auto set = std::make_unique<ScheduleSet>();
    ScriptedDialogue dialogue;
    CalculateSchedules(credits ? *credits : none, *set, dialogue);
    if (dialogue.beepCount() > 0)
        io.err << "domora-cli schedule: a schedule of an unknown kind was left out\n";

    if (!request.csv) {
        {
            JsonWriter w(io.out);
            writeScheduleSetJson(w, *set);
        }
        io.out << '\n';
        return kExitOk;
    }
    const CreditSchedule* schedule = &set->sum();
    if (request.credit) {
        schedule = set->schedule(*request.credit);
        if (!schedule) {
            io.err << "domora-cli schedule: there is no credit schedule " << *request.credit
                   << "; the financing has " << set->count() << '\n';
            return kExitUsage;
        }
    }
    writeScheduleCsv(io.out, *schedule, set->FinancingStart());
    return kExitOk;
}

int runSchedule(const Args& args, Io& io) {
    const std::optional<ScheduleRequest> request = parseScheduleArgs(args, io.err);
    if (!request)
        return kExitUsage;
    const std::optional<PlanLists> lists = loadPlanFile(request->file, "schedule", io.err);
    if (!lists)
        return kExitUsage;
    return printSchedules(*lists, *request, io);
}

} // namespace domora::cli

#include "cli/plan_command.h"

#include <cstddef>
#include <new>
#include <ostream>
#include <string>

#include "cli/input_file.h"
#include "cli/plan_json.h"
#include "core/base/file_io.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_file.h"

namespace domora::cli {

namespace {

constexpr const char* kUsage =
    "usage: domora-cli plan dump FILE.dmr | domora-cli plan create FILE.json OUT.dmr\n";

} // namespace

int runPlan(const Args& args, Io& io) {
    if (!args.empty()) {
        const Args rest(args.begin() + 1, args.end());
        if (args[0] == "dump")
            return runPlanDump(rest, io);
        if (args[0] == "create")
            return runPlanCreate(rest, io);
    }
    io.err << kUsage;
    return kExitUsage;
}

int runPlanDump(const Args& args, Io& io) {
    if (args.size() != 1) {
        io.err << kUsage;
        return kExitUsage;
    }
    const auto file = readInputFile(args[0], kPlanFileMaxBytes, "plan dump", io.err);
    if (!file)
        return kExitUsage;
    const DecodedPlan plan = decodePlan(*file);
    io.out << planToJson(plan).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (plan.conversions > 0)
        io.err << "domora-cli plan dump: " << plan.conversions
               << " property record(s) of an older version converted\n";
    if (plan.listsInError > 0) {
        io.err << "domora-cli plan dump: \"" << args[0] << "\" is damaged: the last "
               << plan.listsInError << " list(s) could not be read and are shown empty\n";
        return kExitUsage;
    }
    return kExitOk;
}

int runPlanCreate(const Args& args, Io& io) {
    if (args.size() != 2) {
        io.err << kUsage;
        return kExitUsage;
    }
    try {
        const auto file = readInputFile(args[0], kPlanFileMaxBytes, "plan create", io.err);
        if (!file)
            return kExitUsage;
        Json json;
        if (const std::string error = parsePlanJson(*file, json); !error.empty()) {
            io.err << "domora-cli plan create: \"" << args[0] << "\": " << error << '\n';
            return kExitUsage;
        }
        PlanLists lists;
        if (const std::string error = planFromJson(json, lists); !error.empty()) {
            io.err << "domora-cli plan create: " << error << '\n';
            return kExitUsage;
        }
        json = Json();
        const EncodedPlan plan = encodePlan(lists);
        if (plan.listsInError > 0) {
            io.err << "domora-cli plan create: a list has more than 32767 entries\n";
            return kExitUsage;
        }
        // Never a file that the program would refuse to open.
        if (plan.bytes.size() > kPlanFileMaxBytes) {
            io.err << "domora-cli plan create: the plan would take " << plan.bytes.size()
                   << " bytes, more than the " << kPlanFileMaxBytes
                   << " that a plan file may hold; nothing written\n";
            return kExitUsage;
        }
        if (decodePlan(plan.bytes).listsInError > 0) {
            io.err << "domora-cli plan create: the program could not read the plan back whole; "
                      "nothing written\n";
            return kExitUsage;
        }
        if (!writeFileAtomically(args[1], plan.bytes)) {
            io.err << "domora-cli plan create: cannot write \"" << args[1] << "\"\n";
            return kExitFailure;
        }
    } catch (const std::bad_alloc&) {
        io.err << "domora-cli plan create: not enough memory; nothing written\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace domora::cli

#pragma once
// `domora-cli schedule FILE.dmr ...`: the payment schedules of a plan's financing.
// `schedule FILE.dmr [--person NAME] [--property NAME] [--financing NAME]` prints the schedule
// set as JSON; with `--csv [--credit N]` one schedule (the sum unless N is given) as a table.

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "core/plan/data_area.h"
#include "core/plan/entry_list.h"

namespace domora::cli {

int runSchedule(const Args& args, Io& io);

struct ScheduleRequest {
    std::string file;
    // Entry names per area (person, property, financing); none means the list's last entry.
    std::array<std::optional<std::string>, kAreaCount> picks;
    bool csv = false;
    // 1..count: the nth credit schedule; none: the sum.
    std::optional<int> credit;
};

// None, with a message on err, for arguments that do not make a request.
std::optional<ScheduleRequest> parseScheduleArgs(const Args& args, std::ostream& err);

// Picks the entries, computes the schedules of the picked financing and prints them.
int printSchedules(const std::array<EntryList, kAreaCount>& lists, const ScheduleRequest& request,
                   Io& io);

} // namespace domora::cli

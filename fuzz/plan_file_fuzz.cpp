// Plan files: any bytes read without a crash, within the input, and what was read writes back
// to a plan that reads the same again. The written plan also goes through the JSON of
// `domora-cli plan dump` and `plan create` and must come back as the same bytes, unless a text
// holds a control character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/plan_json.h"
#include "core/plan/plan_codec.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedPlan read =
        decodePlan(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.listsInError < 0 || read.listsInError > 3 ||
        read.legacyEntries.size() > static_cast<std::size_t>(read.conversions))
        __builtin_trap();

    const EncodedPlan written = encodePlan(read.lists);
    if (written.listsInError != 0)
        __builtin_trap();
    const DecodedPlan again = decodePlan(written.bytes);
    if (again.beeps() != 0 || encodePlan(again.lists).bytes != written.bytes)
        __builtin_trap();

    // The one refusal allowed: a text with a control character, which the program's edit
    // fields never give and `plan create` does not take.
    PlanLists fromJson;
    const std::string error = cli::planFromJson(cli::planToJson(again), fromJson);
    if (!error.empty()) {
        if (!error.ends_with(": holds a control character"))
            __builtin_trap();
        return 0;
    }
    if (encodePlan(fromJson).bytes != written.bytes)
        __builtin_trap();
    return 0;
}

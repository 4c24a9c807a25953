// The JSON that domora-cli's create commands take: whatever the bytes, the checking reader and
// the records made from what it accepts never crash, and a text it accepts is never deeper
// than the format allows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/access_config_json.h"
#include "cli/json_input.h"
#include "cli/plan_json.h"
#include "cli/valuation_json.h"

using namespace domora;
using namespace domora::cli;

namespace {

std::size_t depthOf(const Json& j) {
    std::size_t deepest = 0;
    if (j.is_structured())
        for (const Json& child : j)
            deepest = std::max(deepest, depthOf(child));
    return j.is_structured() ? deepest + 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Json plan;
    if (parsePlanJson(text, plan).empty()) {
        if (depthOf(plan) > 9)
            __builtin_trap();
        PlanLists lists;
        planFromJson(plan, lists);
    }

    constexpr JsonFormat kValuation{"a regional price table", "(top)", 4, std::size_t{1} << 20};
    Json valuation;
    if (parseCheckedJson(text, kValuation, valuation).empty()) {
        if (depthOf(valuation) > 4)
            __builtin_trap();
        RegionalPriceTable table;
        regionsFromJson(valuation, table);
        LenderConditions conditions;
        conditionsFromJson(valuation, conditions);
    }

    constexpr JsonFormat kConfig{"a configuration", "(top)", 1, std::size_t{64} << 10};
    Json config;
    if (parseCheckedJson(text, kConfig, config).empty()) {
        zentel::AccessConfig record;
        applyAccessConfigJson(config, record);
    }
    return 0;
}

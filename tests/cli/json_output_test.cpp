// The JSON of `cept screen --json` and `schedule`, written as it is produced, is byte for byte
// what the commands printed when they built a document and dumped it: the recorded outputs'
// hashes, and the outputs equal to nlohmann's dump of themselves.

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cept_command.h"
#include "cli/plan_command.h"
#include "cli/schedule_command.h"
#include "cli_run.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::runCli;

// 64-bit FNV-1a: enough to recognise the recorded bytes.
std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3u;
    }
    return h;
}

struct RecordedPage {
    const char* name;
    fs::path file;
    std::uint64_t hash; // of the recorded `cept screen FILE --json` output
    bool optional;      // a page of the shared test data, which may be absent
};

class CeptScreenJsonAsRecorded : public ::testing::TestWithParam<RecordedPage> {};

TEST_P(CeptScreenJsonAsRecorded, SameBytes) {
    const RecordedPage& page = GetParam();
    if (page.optional && !fs::exists(page.file))
        GTEST_SKIP() << "the recorded pages are not at " << page.file;
    const CliRun run = runCli(runCept, {"screen", page.file.string(), "--json"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, nlohmann::ordered_json::parse(run.out).dump(2) + "\n");
    EXPECT_EQ(fnv1a(run.out), page.hash);
}

const fs::path kFixtures = fs::path(DOMORA_SOURCE_DIR) / "tests/zentel/fixtures/btx-pages";
const fs::path kShared = fs::path(DOMORA_SHARED_DIR) / "cept-pages";

INSTANTIATE_TEST_SUITE_P(
    Pages, CeptScreenJsonAsRecorded,
    ::testing::Values(RecordedPage{"Fixture0", kFixtures / "0.cept", 0xc3e09d0b4b60e468u, false},
                      RecordedPage{"Fixture25", kFixtures / "25.cept", 0x513fd86db209b45du, false},
                      // DRCS characters
                      RecordedPage{"SharedWithDrcs", kShared / "amiga1989__1188a.cept",
                                   0xef4b30eeb4f2323fu, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleJsonAsRecorded, SamplePlanSameBytes) {
    domora::testing::TempDir dir;
    const std::string plan = (dir / "Beispiel.dmr").string();
    const CliRun created = runCli(
        runPlan, {"create", std::string(DOMORA_SOURCE_DIR) + "/data/sample-plan.json", plan});
    ASSERT_EQ(created.status, kExitOk) << created.err;
    const CliRun run = runCli(runSchedule, {plan});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, nlohmann::ordered_json::parse(run.out).dump() + "\n");
    EXPECT_EQ(fnv1a(run.out), 0x4b4db94e5c57d731u);
}

} // namespace
} // namespace domora::cli

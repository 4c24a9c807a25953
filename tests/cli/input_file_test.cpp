// Every FILE argument of domora-cli goes through the one bounded reader: a directory, a pipe,
// a device or a file beyond the command's bound is refused with a message and exit status 2,
// without blocking and without reading it whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "cli/btx_command.h"
#include "cli/cept_command.h"
#include "cli/plan_command.h"
#include "cli/schedule_command.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

namespace fs = std::filesystem;

struct Command {
    const char* name;
    int (*run)(const Args&, Io&);
    Args args; // "FILE" stands for the file under test, "EMPTY" for an empty file
};

struct BadFile {
    const char* name;
    const char* message;
};

const Command kCommands[] = {
    {"CeptScreen", runCept, {"screen", "FILE"}},
    {"CeptScreenJson", runCept, {"screen", "FILE", "--json"}},
    {"CeptRender", runCept, {"render", "FILE", "--png", "out.png"}},
    {"PlanDump", runPlan, {"dump", "FILE"}},
    {"PlanCreate", runPlan, {"create", "FILE", "out.dmr"}},
    {"Schedule", runSchedule, {"FILE"}},
    {"BtxReplay", runBtx, {"replay", "FILE"}},
    {"BtxReplayConfig", runBtx, {"replay", "EMPTY", "--config", "FILE"}},
    {"BtxConfigShow", runBtx, {"config", "show", "FILE"}},
};

const BadFile kBadFiles[] = {
    {"Directory", "is not a regular file"},
    {"Fifo", "is not a regular file"},
    {"EndlessDevice", "is not a regular file"},
    {"Huge", "is larger than"},
};

class BadFileArgument : public ::testing::TestWithParam<std::tuple<Command, BadFile>> {};

TEST_P(BadFileArgument, IsRefusedWithExitTwo) {
    const auto& [command, bad] = GetParam();
    testing::TempDir dir;
    std::string file;
    const std::string kind = bad.name;
    if (kind == "Directory") {
        file = dir.path().string();
    } else if (kind == "Fifo") {
        file = (dir / "fifo").string();
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else if (kind == "EndlessDevice") {
        file = "/dev/zero";
    } else {
        file = (dir / "huge").string();
        testing::writeTestFile(file, "x");
        fs::resize_file(file, std::uintmax_t{65} << 20); // sparse
    }
    Args args = command.args;
    for (std::string& a : args) {
        if (a == "FILE")
            a = file;
        else if (a.starts_with("out."))
            a = (dir / a).string();
        else if (a == "EMPTY")
            testing::writeTestFile(a = (dir / "empty").string(), "");
    }
    std::istringstream in;
    std::ostringstream out, err;
    Io io{in, out, err};
    EXPECT_EQ(command.run(args, io), kExitUsage);
    EXPECT_NE(err.str().find("\"" + file + "\" " + bad.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    EXPECT_FALSE(fs::exists(dir / "out.dmr"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFileArgument,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kBadFiles)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace domora::cli

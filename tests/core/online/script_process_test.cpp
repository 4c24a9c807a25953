#include "core/online/script_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/temp_dir.h"

namespace domora {
namespace {

namespace fs = std::filesystem;

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Gone, or a zombie that its new parent has not reaped yet.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

pid_t pidIn(const fs::path& file) {
    std::ifstream in(file);
    pid_t pid = 0;
    in >> pid;
    return pid;
}

void finish(ScriptProcess& p) {
    ASSERT_TRUE(eventually([&] { return !p.running(); }));
}

TEST(ScriptProcess, RunsTheScriptWithItsArgumentsInItsFolder) {
    testing::TempDir dir;
    // A blank, shell syntax and bytes that are no UTF-8 ("Ärger" in Windows-1252).
    const fs::path folder = dir / "a b;$(x) \xC4rger";
    fs::create_directory(folder);
    testing::writeTestFile(folder / "dmr_imp.sh",
                           "printf '%s|%s|%s|%s' \"$0\" \"$1\" \"$2\" \"$(pwd)\" > out\n");
    ScriptProcess p;
    ASSERT_TRUE(p.start(folder / "dmr_imp.sh", {folder.string() + "/", "/data/"}, folder));
    finish(p);
    ASSERT_TRUE(p.end());
    EXPECT_TRUE(p.end()->success());
    EXPECT_EQ(testing::readTestFile(folder / "out"), (folder / "dmr_imp.sh").string() + "|" +
                                                         folder.string() + "/|/data/|" +
                                                         folder.string());
}

struct EndCase {
    const char* name;
    const char* script;
    bool exited;
    int code;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ScriptEnds, AsTheScriptEnded) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh", GetParam().script);
    ScriptProcess p;
    ASSERT_TRUE(p.start(dir / "s.sh", {}, dir.path()));
    finish(p);
    ASSERT_TRUE(p.end());
    EXPECT_EQ(p.end()->exited, GetParam().exited);
    EXPECT_EQ(p.end()->code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptEnds,
                         ::testing::Values(EndCase{"Success", "exit 0\n", true, 0},
                                           EndCase{"Failure", "exit 3\n", true, 3},
                                           EndCase{"ReadsNoInput", "read x || exit 4\n", true, 4},
                                           EndCase{"Killed", "kill -9 $$\n", false, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptProcess, AFolderThatCannotBeEnteredStartsNothing) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh", "exit 0\n");
    ScriptProcess p;
    EXPECT_FALSE(p.start(dir / "s.sh", {}, dir / "missing"));
    EXPECT_FALSE(p.running());
    EXPECT_FALSE(p.end());
}

TEST(ScriptProcess, StopEndsTheScriptAndWhatItStarted) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh", "sleep 1000 & echo $! > child\nwait\n");
    ScriptProcess p;
    ASSERT_TRUE(p.start(dir / "s.sh", {}, dir.path()));
    ASSERT_TRUE(eventually([&] { return pidIn(dir / "child") > 0; }));
    const pid_t child = pidIn(dir / "child");
    p.stop();
    EXPECT_FALSE(p.running());
    ASSERT_TRUE(p.end());
    EXPECT_FALSE(p.end()->exited);
    EXPECT_EQ(p.end()->code, SIGTERM);
    EXPECT_TRUE(eventually([&] { return gone(child); }));
}

TEST(ScriptProcess, AScriptThatIgnoresTheRequestIsKilled) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh",
                           "trap '' TERM\necho > ready\nwhile :; do sleep 0.05; done\n");
    ScriptProcess p;
    ASSERT_TRUE(p.start(dir / "s.sh", {}, dir.path()));
    ASSERT_TRUE(eventually([&] { return fs::exists(dir / "ready"); }));
    p.stop(std::chrono::milliseconds(200));
    ASSERT_TRUE(p.end());
    EXPECT_FALSE(p.end()->exited);
    EXPECT_EQ(p.end()->code, SIGKILL);
}

TEST(ScriptProcess, EndsWhenItsObjectGoes) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh", "echo $$ > pid\nexec sleep 1000\n");
    pid_t script = 0;
    {
        ScriptProcess p;
        ASSERT_TRUE(p.start(dir / "s.sh", {}, dir.path()));
        ASSERT_TRUE(eventually([&] { return pidIn(dir / "pid") > 0; }));
        script = pidIn(dir / "pid");
    }
    EXPECT_TRUE(gone(script));
}

// The program is killed outright (no destructor runs): its script goes with it, and so does
// what the script has started.
TEST(ScriptProcess, DiesWithTheProgram) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "s.sh",
                           "sleep 1000 &\necho $! > child\necho $$ > pid\nsleep 1000\n");
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ScriptProcess p;
        if (!p.start(dir / "s.sh", {}, dir.path()))
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ASSERT_TRUE(eventually([&] { return pidIn(dir / "pid") > 0; }));
    const pid_t script = pidIn(dir / "pid");
    ::kill(program, SIGKILL);
    int status = 0;
    ::waitpid(program, &status, 0);
    const pid_t child = pidIn(dir / "child");
    EXPECT_TRUE(eventually([&] { return gone(script); })) << "the script runs on as an orphan";
    EXPECT_TRUE(eventually([&] { return gone(child); })) << "what it started runs on";
    for (const pid_t left : {script, child})
        if (!gone(left))
            ::kill(left, SIGKILL);
}

} // namespace
} // namespace domora

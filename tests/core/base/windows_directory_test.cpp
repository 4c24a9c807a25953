#include <gtest/gtest.h>

#include "core/base/windows_directory.h"

using namespace domora;

namespace {

struct Case {
    const char* name;
    const char* domoraWindir;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

class WindowsDirectory : public ::testing::TestWithParam<Case> {};

TEST_P(WindowsDirectory, FollowsEnvironment) {
    const Case& c = GetParam();
    EXPECT_EQ(windowsDirectory(c.domoraWindir, c.xdgConfigHome, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsDirectory,
                         ::testing::Values(Case{"DomoraWindirFirst", "/w", "/x", "/h", "/w"},
                                           Case{"XdgConfigHome", "", "/x", "/h", "/x/domora"},
                                           Case{"HomeConfig", "", "", "/h", "/h/.config/domora"},
                                           Case{"RelativeXdgIgnored", "", "rel", "/h",
                                                "/h/.config/domora"},
                                           Case{"NothingSet", "", "", "", "."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

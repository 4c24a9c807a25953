#include "zentel/screen_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using zentel::chooseLayout;
using zentel::LayoutChoice;
using zentel::ScreenLayout;

struct LayoutCase {
    const char* name;
    int width, height;
    LayoutChoice expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooseLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ChooseLayout, PicksFontMarginsAndSize) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(chooseLayout(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLayout,
    testing::Values(
        // a = 12, b = 10: the smallest font, margins 10 and 10, size kept.
        LayoutCase{"SmallWindow", 500, 260, {ScreenLayout{12, 10, 10, 10, 0}, 500, 260}},
        // The largest font; margins of 200 and 98 would exceed a cell: one cell each.
        LayoutCase{"LargeWindow", 1000, 700, {ScreenLayout{15, 21, 15, 21, 8}, 630, 546}},
        // The command line's default: a = 15, b = 19 gives 15 x 17.
        LayoutCase{"Default640x480", 640, 480, {ScreenLayout{15, 17, 15, 17, 6}, 630, 442}},
        // Wide enough for 15 but only 14 high: 12 x 14, margins within a cell.
        LayoutCase{"WideButLow", 610, 346, {ScreenLayout{12, 14, 12, 5, 4}, 504, 346}},
        LayoutCase{"JustTwelveByTwelve", 490, 298, {ScreenLayout{12, 12, 5, 5, 2}, 490, 298}},
        // Too small for any: the smallest font, the page cut by negative margins.
        LayoutCase{"TooSmall", 100, 100, {ScreenLayout{12, 10, -190, -70, 0}, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

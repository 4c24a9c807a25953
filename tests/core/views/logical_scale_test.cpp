// The one rule by which views and evaluation windows scale their logical layout.

#include <gtest/gtest.h>

#include "core/views/logical_scale.h"

using namespace domora;

namespace {

// One window size for the 400 x 300 layout and the result expected of it. The name becomes part of
// the test's name, so it must be unique and alphanumeric.
struct FitCase {
    const char* name;
    int windowWidth, windowHeight;
    double factor, offsetX, offsetY;
    PixelRect logical, expected;
};

class LogicalScaleFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LogicalScaleFit, ScalesByTheTighterSideAndCentres) {
    const FitCase& c = GetParam();
    LogicalScale scale(400, 300);
    scale.fit(c.windowWidth, c.windowHeight);
    EXPECT_DOUBLE_EQ(scale.factor(), c.factor);
    EXPECT_DOUBLE_EQ(scale.offsetX(), c.offsetX);
    EXPECT_DOUBLE_EQ(scale.offsetY(), c.offsetY);
    EXPECT_EQ(scale.map(c.logical), c.expected);
}

// In "wide" 1000/400 is 2.5 but 600/300 is 2, so 2 wins and the spare 200 pixels split into 100
// each side. In "half" the edges 3 and 8 become 1.5 and 4, rounded to 2 and 4: width 2.
INSTANTIATE_TEST_SUITE_P(
    Windows, LogicalScaleFit,
    ::testing::Values(
        FitCase{"same", 400, 300, 1, 0, 0, {10, 20, 30, 40}, {10, 20, 30, 40}},
        FitCase{"double", 800, 600, 2, 0, 0, {10, 20, 30, 40}, {20, 40, 60, 80}},
        FitCase{"wide", 1000, 600, 2, 100, 0, {0, 0, 400, 300}, {100, 0, 800, 600}},
        FitCase{"tall", 400, 500, 1, 0, 100, {0, 0, 10, 10}, {0, 100, 10, 10}},
        FitCase{"half", 200, 150, 0.5, 0, 0, {3, 3, 5, 5}, {2, 2, 2, 2}}),
    [](const auto& info) { return info.param.name; });

// Edges are rounded, not widths: 4.5 becomes 5 and 9 stays, so the widths are 5 and 4; two rounded
// widths would end at 10.
TEST(LogicalScale, RectanglesThatTouchKeepTouchingAtAFractionalScale) {
    LogicalScale scale(400, 300);
    scale.fit(600, 450); // 1.5
    const PixelRect left = scale.map({0, 0, 3, 10});
    const PixelRect right = scale.map({3, 0, 3, 10});
    EXPECT_EQ(left.x + left.width, right.x);
    EXPECT_EQ(right.x + right.width, 9);
}

TEST(LogicalScale, AnEmptyWindowKeepsTheLastFit) {
    LogicalScale scale(400, 300);
    scale.fit(800, 600);
    scale.fit(0, 600);
    scale.fit(800, -1);
    EXPECT_DOUBLE_EQ(scale.factor(), 2);
    // A layout without size gives no ratio, so the factor stays at 1.
    LogicalScale empty(0, 0);
    empty.fit(800, 600);
    EXPECT_DOUBLE_EQ(empty.factor(), 1);
}

TEST(LogicalScale, FontsScaleWithTheContentAndNeverVanish) {
    LogicalScale scale(400, 300);
    scale.fit(600, 450);
    EXPECT_EQ(scale.pixelSize(13), 20); // 19.5 rounds up
    // Factor 0.01 turns 13 into 0.13; the result is held at 1 pixel.
    scale.fit(4, 3);
    EXPECT_EQ(scale.pixelSize(13), 1);
}

} // namespace

#include <gtest/gtest.h>

#include "core/shell/help_topics.h"

using namespace domora;

TEST(HelpHistory, BackAndForwardAsABrowserKeepsThem) {
    HelpHistory h;
    EXPECT_EQ(h.current(), -1);
    EXPECT_EQ(h.back(), -1);
    h.visit(0);
    h.visit(1025);
    h.visit(1025); // the same topic again is no new step
    h.visit(2000);
    EXPECT_EQ(h.back(), 1025);
    EXPECT_EQ(h.back(), 0);
    EXPECT_FALSE(h.canGoBack());
    EXPECT_EQ(h.forward(), 1025);
    EXPECT_TRUE(h.canGoForward());
    // A new topic after going back drops the one ahead.
    h.visit(3100);
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.forward(), -1);
    EXPECT_EQ(h.current(), 3100);
    EXPECT_EQ(h.back(), 1025);
    EXPECT_EQ(h.back(), 0);
}

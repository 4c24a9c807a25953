// The comparison rent of the credit course: grown once a year, and its running sum.

#include <string>

#include <gtest/gtest.h>

#include "core/base/rounding.h"
#include "core/evaluations/comparison_rent.h"

using namespace domora;

namespace {

struct RentCase {
    const char* name;
    int month;
    double rent;
    double sum;
};

class ComparisonRentOf : public ::testing::TestWithParam<RentCase> {};

// 1000 DM a month, 3 % more each year.
TEST_P(ComparisonRentOf, MonthAndSumUpToIt) {
    PropertyRecord property;
    property.comparisonRent = 100000;
    property.comparisonRentIncrease = 300;
    const RentCase& c = GetParam();
    EXPECT_EQ(roundHalfEven(ComparisonRent(property, c.month)), c.rent);
    EXPECT_EQ(roundHalfEven(ComparisonRentSum(property, c.month)), c.sum);
}

INSTANTIATE_TEST_SUITE_P(Months, ComparisonRentOf,
                         ::testing::Values(RentCase{"First", 0, 1000, 1000},
                                           RentCase{"EndOfTheFirstYear", 11, 1000, 12000},
                                           RentCase{"SecondYear", 12, 1030, 13030},
                                           RentCase{"EndOfTheSecondYear", 23, 1030, 24360},
                                           RentCase{"ThirdYear", 24, 1061, 25421}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComparisonRent, NotGivenCountsAsNothing) {
    PropertyRecord property;
    property.comparisonRent = -1;
    EXPECT_EQ(ComparisonRent(property, 30), 0.0);
    EXPECT_EQ(ComparisonRentSum(property, 30), 0.0);
    property.comparisonRent = 50000;
    EXPECT_EQ(ComparisonRentSum(property, -1), 0.0);
}

TEST(ComparisonRent, TheSumAddsTheRentOfEachMonth) {
    PropertyRecord property;
    property.comparisonRent = 123456;
    property.comparisonRentIncrease = 475;
    double sum = 0;
    for (int m = 0; m <= 480; ++m) {
        sum += ComparisonRent(property, m);
        ASSERT_NEAR(ComparisonRentSum(property, m), sum, 1e-6 * sum) << m;
    }
}

} // namespace

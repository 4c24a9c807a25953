#include <gtest/gtest.h>

#include <memory>

#include "core/credit/financing_summary.h"

using namespace domora;

namespace {

struct SummaryCase {
    const char* name;
    bool hasProperty;
    std::int32_t totalCosts;
    bool hasPerson;
    std::int32_t totalEquity;
    std::int32_t financed; // one mortgage
    FinancingSummary expected;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class Summary : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, FromCostsEquityAndCredits) {
    const SummaryCase& c = GetParam();
    PropertyRecord property;
    property.totalCosts = c.totalCosts;
    PersonRecord person;
    person.totalEquity = c.totalEquity;
    CreditList credits;
    auto m = std::make_unique<MortgageCredit>();
    m->financedAmount = c.financed;
    credits.put(3, std::move(m));

    const FinancingSummary s = summarizeFinancing(c.hasPerson ? &person : nullptr,
                                                  c.hasProperty ? &property : nullptr, credits);
    EXPECT_EQ(s.totalCosts, c.expected.totalCosts);
    EXPECT_EQ(s.equity, c.expected.equity);
    EXPECT_EQ(s.neededLoanSum, c.expected.neededLoanSum);
    EXPECT_EQ(s.equityShare, c.expected.equityShare);
    EXPECT_EQ(s.creditSum, c.expected.creditSum);
    EXPECT_EQ(s.stillToFinance, c.expected.stillToFinance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Summary,
    testing::Values(
        // 10000 / 320850 x 80000 = 2493,38 -> 2493 (24,93 %)
        SummaryCase{"Typical",
                    true,
                    320850,
                    true,
                    80000,
                    200000,
                    {320850, 80000, 240850, 2493, 200000, 40850}},
        SummaryCase{"ExactQuarterIsNotCutBelow",
                    true,
                    300000,
                    true,
                    75000,
                    0,
                    {300000, 75000, 225000, 2500, 0, 225000}},
        SummaryCase{"NoCostsNoShareNoLoanSum",
                    true,
                    0,
                    true,
                    50000,
                    10000,
                    {0, 50000, 0, -1, 10000, -10000}},
        SummaryCase{"CostsNotGiven", true, -1, true, 50000, 0, {0, 50000, 0, -1, 0, 0}},
        SummaryCase{"NoPropertyPicked", false, 320850, true, 50000, 0, {0, 50000, 0, -1, 0, 0}},
        SummaryCase{
            "NoPersonPicked", true, 200000, false, 50000, 0, {200000, 0, 200000, 0, 0, 200000}},
        SummaryCase{"EquityNotGiven", true, 200000, true, -1, 0, {200000, 0, 200000, 0, 0, 200000}},
        // -166,67 is cut towards zero
        SummaryCase{"NegativeEquityCutTowardsZero",
                    true,
                    300000,
                    true,
                    -5000,
                    0,
                    {300000, -5000, 305000, -166, 0, 305000}},
        SummaryCase{"OverFinanced",
                    true,
                    100000,
                    true,
                    20000,
                    90000,
                    {100000, 20000, 80000, 2000, 90000, -10000}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

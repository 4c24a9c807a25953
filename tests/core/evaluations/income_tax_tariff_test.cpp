// The 1990 income-tax tariff: its zones, the 54-DM steps and the three-decimal cuts.

#include <string>

#include <gtest/gtest.h>

#include "core/evaluations/income_tax_tariff.h"

using namespace domora;

namespace {

struct TariffCase {
    const char* name;
    std::int32_t income;
    bool splitting;
    double tax;
};

class Tariff : public ::testing::TestWithParam<TariffCase> {};

TEST_P(Tariff, GivesTheTaxOfTheTable) {
    const TariffCase& c = GetParam();
    EXPECT_EQ(IncomeTaxTariff(Real6(c.income), c.splitting).toDouble(), c.tax);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, Tariff,
    ::testing::Values(TariffCase{"Negative", -20000, false, 0},
                      TariffCase{"BasicAllowance", 5616, false, 0},
                      TariffCase{"FirstStepOfTheEntryZone", 5617, false, 0},
                      TariffCase{"EntryZone", 6000, false, 71},
                      TariffCase{"EndOfTheEntryZone", 8153, false, 472},
                      TariffCase{"StartOfTheProgressionZone", 8154, false, 482},
                      TariffCase{"ProgressionZone", 50000, false, 11084},
                      TariffCase{"ProgressionZoneSplitting", 50000, true, 8208},
                      TariffCase{"TopZone", 200000, false, 83137},
                      TariffCase{"TopZoneSplitting", 200000, true, 61486}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows of the official splitting table of 1990: the tax is constant over each step of 108 DM.
struct TableRow {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    double tax;
};

class SplittingTable1990 : public ::testing::TestWithParam<TableRow> {};

TEST_P(SplittingTable1990, HoldsOverTheWholeRow) {
    const TableRow& row = GetParam();
    for (std::int32_t income :
         {row.from, row.from + 1, (row.from + row.to) / 2, row.to - 1, row.to})
        EXPECT_EQ(IncomeTaxTariff(Real6(income), true).toDouble(), row.tax) << income;
}

INSTANTIATE_TEST_SUITE_P(Rows, SplittingTable1990,
                         ::testing::Values(TableRow{"TaxFree", 0, 11339, 0},
                                           TableRow{"FirstTaxedStep", 11340, 11447, 20},
                                           TableRow{"ProgressionZone", 16524, 16631, 1004}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tariff, StepsOf54DmStartAtTheNextMultiple) {
    // 8208 and 8261 fall in the same 54-DM step, 8262 in the next one.
    EXPECT_EQ(IncomeTaxTariff(Real6(8208), false), IncomeTaxTariff(Real6(8261), false));
    EXPECT_LT(IncomeTaxTariff(Real6(8261), false), IncomeTaxTariff(Real6(8262), false));
}

} // namespace

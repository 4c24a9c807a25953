#include <gtest/gtest.h>

#include <optional>

#include "core/forms/computation.h"

using namespace domora;

namespace {

struct ComputeCase {
    const char* name;
    Computation computation;
    std::int32_t operand1;
    std::int32_t operand2;
    std::optional<std::int32_t> result;
};

void PrintTo(const ComputeCase& c, std::ostream* os) {
    *os << c.name;
}

class Compute : public testing::TestWithParam<ComputeCase> {};

TEST_P(Compute, FormulaWithNotGivenCountingZero) {
    EXPECT_EQ(compute(GetParam().computation, GetParam().operand1, GetParam().operand2),
              GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compute,
    testing::Values(
        ComputeCase{"Product", Computation::product(), 12, 1100, 13200},
        ComputeCase{"ProductSecondNotGiven", Computation::product(), 1100, -1, 0},
        ComputeCase{"ProductOtherNegativeEntersAsItIs", Computation::product(), 3, -2, -6},
        ComputeCase{"PerHundredNotGiven", Computation::perHundred(), -1, 3000, 0},
        ComputeCase{"PerTenThousandHalfToEven", Computation::perTenThousand(), 250, 100, 2},
        ComputeCase{"CappedNotGivenSalary", Computation::perTenThousandCapped(7600), 875, -1, 0},
        ComputeCase{"CappedAboveCeiling", Computation::perTenThousandCapped(7600), 875, 9000,
                    665},
        ComputeCase{"TooLarge", Computation::product(), 100000, 100000, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

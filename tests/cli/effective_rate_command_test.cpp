#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "cli/effective_rate_command.h"

namespace domora::cli {
namespace {

using Runner = int (*)(const Args&, Io&);

struct CliCase {
    const char* name;
    Runner run;
    Args args;
    int status;
    const char* out;     // standard output, exactly
    const char* errPart; // a part of standard error ("" for none expected)
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class RateCommands : public testing::TestWithParam<CliCase> {};

TEST_P(RateCommands, Run) {
    const auto& c = GetParam();
    std::istringstream in;
    std::ostringstream out, err;
    Io io{in, out, err};
    EXPECT_EQ(c.run(c.args, io), c.status);
    EXPECT_EQ(out.str(), c.out);
    if (*c.errPart == '\0')
        EXPECT_EQ(err.str(), "");
    else
        EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, RateCommands,
                         testing::Values(CliCase{"effrate",
                                                 runEffectiveRate,
                                                 {"10000", "800", "100", "60", "1", "1", "1"},
                                                 0,
                                                 "831\n",
                                                 ""},
                                         CliCase{"effrate_disagio",
                                                 runEffectiveRate,
                                                 {"9500", "800", "100", "120", "1", "1", "1"},
                                                 0,
                                                 "918\n",
                                                 ""},
                                         CliCase{"nominal_for",
                                                 runNominalFor,
                                                 {"10000", "831", "100", "60", "1", "1", "1"},
                                                 0,
                                                 "800\n",
                                                 ""},
                                         CliCase{"payout_for",
                                                 runPayoutFor,
                                                 {"800", "971", "100", "60", "1", "1", "1"},
                                                 0,
                                                 "9501\n",
                                                 ""},
                                         CliCase{"too_few_arguments",
                                                 runEffectiveRate,
                                                 {"10000", "800"},
                                                 2,
                                                 "",
                                                 "expected 7 arguments"},
                                         CliCase{"too_many_arguments",
                                                 runNominalFor,
                                                 {"10000", "831", "100", "60", "1", "1", "1", "1"},
                                                 2,
                                                 "",
                                                 "got 8"},
                                         CliCase{"not_a_number",
                                                 runEffectiveRate,
                                                 {"10000", "8,00", "100", "60", "1", "1", "1"},
                                                 2,
                                                 "",
                                                 "NOMINAL must be a whole number"},
                                         CliCase{"trailing_garbage",
                                                 runPayoutFor,
                                                 {"800", "971", "100", "60x", "1", "1", "1"},
                                                 2,
                                                 "",
                                                 "FIXEDMONTHS must be a whole number"},
                                         CliCase{"out_of_range_number",
                                                 runEffectiveRate,
                                                 {"99999999999", "800", "100", "60", "1", "1", "1"},
                                                 2,
                                                 "",
                                                 "PAYOUT must be a whole number"},
                                         CliCase{"bad_period",
                                                 runEffectiveRate,
                                                 {"10000", "800", "100", "60", "1", "2", "1"},
                                                 2,
                                                 "",
                                                 "REPAYMENTPERIOD must be 1, 3 or 12"},
                                         CliCase{"fixed_months_out_of_range",
                                                 runEffectiveRate,
                                                 {"10000", "800", "100", "481", "1", "1", "1"},
                                                 2,
                                                 "",
                                                 "0 to 480 months"},
                                         CliCase{"undefined_rate",
                                                 runEffectiveRate,
                                                 {"10000", "800", "100", "60", "12", "1", "1"},
                                                 1,
                                                 "",
                                                 "undefined"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace domora::cli

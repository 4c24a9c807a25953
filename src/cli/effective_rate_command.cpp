#include "cli/effective_rate_command.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/financing_questions.h"
#include "core/credit/effective_rate.h"

namespace domora::cli {
namespace {

using Solver = RateResult (*)(std::int32_t, std::int32_t, const RateTerms&);

std::optional<std::int32_t> parseInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// A word of digits, perhaps signed: one of the seven numbers, even when out of range.
bool looksNumeric(const std::string& text) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The seven arguments shared by the three commands: two rates, then the terms.
int run(std::string_view command, const std::array<std::string_view, 2>& rateNames, Solver solve,
        const Args& args, Io& io) {
    constexpr std::array<std::string_view, 5> kTermNames = {
        "REPAYMENT", "FIXEDMONTHS", "INSTALMENTPERIOD", "REPAYMENTPERIOD", "INTERESTPERIOD"};
    if (args.size() != 7) {
        io.err << "domora-cli " << command << ": expected 7 arguments: " << rateNames[0] << ' '
               << rateNames[1];
        for (std::string_view name : kTermNames)
            io.err << ' ' << name;
        io.err << " (rates in 0.01 %, months, periods 1, 3 or 12), got " << args.size() << '\n';
        return kExitUsage;
    }
    std::array<std::int32_t, 7> v{};
    for (std::size_t k = 0; k < 7; ++k) {
        const auto parsed = parseInt(args[k]);
        if (!parsed) {
            const std::string_view name = k < 2 ? rateNames[k] : kTermNames[k - 2];
            io.err << "domora-cli " << command << ": " << name << " must be a whole number, not \""
                   << args[k] << "\"\n";
            return kExitUsage;
        }
        v[k] = *parsed;
    }
    for (std::size_t k = 4; k < 7; ++k) {
        if (v[k] != 1 && v[k] != 3 && v[k] != 12) {
            io.err << "domora-cli " << command << ": " << kTermNames[k - 2]
                   << " must be 1, 3 or 12 (months between settlements), not " << v[k] << '\n';
            return kExitUsage;
        }
    }
    const RateTerms terms{v[2], v[3], v[4], v[5], v[6]};
    const RateResult r = solve(v[0], v[1], terms);
    if (!r.ok()) {
        io.err << "domora-cli " << command << ": " << describe(r.error) << '\n';
        return r.error == RateError::RepaymentsMoreOftenThanInstalments ? kExitFailure : kExitUsage;
    }
    io.out << r.hundredths << '\n';
    return kExitOk;
}

} // namespace

int runEffectiveRate(const Args& args, Io& io) {
    // A plan file instead of the seven numbers: the rate of a whole financing.
    if (!args.empty() && !looksNumeric(args.front()))
        return runFinancingEffectiveRate(args, io);
    return run("effrate", {"PAYOUT", "NOMINAL"}, EffectiveRateOf, args, io);
}

int runNominalFor(const Args& args, Io& io) {
    return run("nominal-for", {"PAYOUT", "EFFECTIVE"}, NominalRateFor, args, io);
}

int runPayoutFor(const Args& args, Io& io) {
    return run("payout-for", {"NOMINAL", "EFFECTIVE"}, PayoutRateFor, args, io);
}

} // namespace domora::cli

#include "cli/tariff_command.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/income_tax_tariff.h"

namespace domora::cli {

namespace {

constexpr std::string_view kUsage = "usage: domora-cli tariff INCOME [--splitting]\n";

std::optional<std::int32_t> wholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

int runTariff(const Args& args, Io& io) {
    std::optional<std::int32_t> income;
    bool splitting = false;
    for (const std::string& arg : args) {
        if (arg == "--splitting") {
            splitting = true;
        } else if (!income) {
            income = wholeNumber(arg);
            if (!income) {
                io.err << "domora-cli tariff: INCOME must be a whole number of DM, not \"" << arg
                       << "\"\n";
                return kExitUsage;
            }
        } else {
            io.err << "domora-cli tariff: unexpected argument \"" << arg << "\"\n" << kUsage;
            return kExitUsage;
        }
    }
    if (!income) {
        io.err << kUsage;
        return kExitUsage;
    }
    io.out << roundedDm(IncomeTaxTariff(Real6(*income), splitting)) << '\n';
    return kExitOk;
}

} // namespace domora::cli

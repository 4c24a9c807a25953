#include "cli/financing_questions.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/evaluation_plan.h"
#include "cli/plan_picks.h"
#include "core/credit/credit_variants.h"
#include "core/credit/financing_rate.h"
#include "core/credit/goal_seek.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/financing_budget.h"

namespace domora::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBudgetUsage =
    "usage: domora-cli budget FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--reserve DM] [--years N]\n";
constexpr std::string_view kSolveUsage =
    "usage: domora-cli solve FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "--credit N (--instalment DM | --term MONTHS | --loan-for DM)\n";
constexpr std::string_view kEffrateUsage =
    "usage: domora-cli effrate FILE.dmr [--financing NAME]\n"
    "   or: domora-cli effrate PAYOUT NOMINAL REPAYMENT FIXEDMONTHS INSTALMENTPERIOD "
    "REPAYMENTPERIOD INTERESTPERIOD\n";

constexpr std::string_view kBudgetOptions[] = {"--reserve", "--years"};
constexpr std::string_view kSolveOptions[] = {"--credit", "--instalment", "--term", "--loan-for"};

std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo ||
        value > hi)
        return std::nullopt;
    return value;
}

// The picked financing's credits of a plan file: only the financing pick counts.
struct PickedFinancing {
    PlanLists lists;
    const PlanEntry* entry = nullptr;
    const CreditList* credits = nullptr;
};

std::optional<PickedFinancing> openFinancing(const PlanArgs& parsed, std::string_view command,
                                             std::ostream& err) {
    std::optional<PlanLists> lists = loadPlanFile(parsed.file, command, err);
    if (!lists)
        return std::nullopt;
    PickedFinancing picked{std::move(*lists), nullptr, nullptr};
    const std::size_t area = areaIndex(DataArea::Financing);
    picked.entry = pickedEntry(picked.lists[area], parsed.picks[area]);
    picked.credits = picked.entry ? recordAs<CreditList>(picked.entry->recordRef()) : nullptr;
    if (!picked.credits) {
        err << "domora-cli " << command << ": the plan has no financing";
        if (parsed.picks[area])
            err << " \"" << *parsed.picks[area] << '"';
        else
            err << " entry";
        err << '\n';
        return std::nullopt;
    }
    return picked;
}

Json monthJson(MonthDate date, int index, std::int32_t reserve) {
    Json j;
    j["index"] = index;
    j["month"] = formatDate(date, DateForm::MonthYear4);
    j["reserve"] = reserve;
    return j;
}

Json creditsJson(const CreditList& credits) {
    Json list = Json::array();
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        if (credits.kind(slot) == CreditKind::Empty)
            continue;
        list.push_back(Json{{"slot", slot},
                            {"kind", static_cast<int>(credits.kind(slot))},
                            {"amount", creditSize(credits, slot)}});
    }
    return list;
}

Json centsJson(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

Json termJson(int months) {
    return months < 0 ? Json(nullptr) : Json(months);
}

int goalSeekExit(GoalSeekError error) {
    switch (error) {
    case GoalSeekError::TermOutOfReach:
    case GoalSeekError::InstalmentBelowInterest:
    case GoalSeekError::InstalmentTooSmall:
        return kExitFailure;
    default:
        return kExitUsage;
    }
}

} // namespace

std::optional<std::int64_t> parseCents(std::string_view text) {
    const std::size_t sep = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, sep);
    const std::string_view part = sep == std::string_view::npos ? std::string_view{}
                                                                 : text.substr(sep + 1);
    if (whole.empty() || whole.size() > 9 || part.size() > 2 ||
        (sep != std::string_view::npos && part.empty()))
        return std::nullopt;
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || !digits(part))
        return std::nullopt;
    std::int64_t cents = *wholeNumber(whole, 0, 999999999) * 100;
    if (!part.empty())
        cents += *wholeNumber(part, 0, 99) * (part.size() == 1 ? 10 : 1);
    return cents;
}

int runBudget(const Args& args, Io& io) {
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "budget", kPickOptions, kBudgetOptions, kBudgetUsage, io.err);
    if (!parsed)
        return kExitUsage;
    BudgetQuery query;
    for (const auto& [option, value] : parsed->options) {
        if (option == "--reserve") {
            const auto dm = wholeNumber(value, -9999999, 9999999);
            if (!dm) {
                io.err << "domora-cli budget: --reserve \"" << value
                       << "\" is not a whole number of DM from -9999999 to 9999999\n";
                return kExitUsage;
            }
            query.reserveFloor = static_cast<std::int32_t>(*dm);
        } else {
            const auto years = wholeNumber(value, 1, 40);
            if (!years) {
                io.err << "domora-cli budget: --years \"" << value
                       << "\" is not a number of years from 1 to 40\n";
                return kExitUsage;
            }
            query.years = static_cast<int>(*years);
        }
    }
    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "budget", io.err);
    if (!plan)
        return kExitUsage;
    for (const std::string& warning : plan->warnings)
        io.err << "domora-cli budget: " << warning << '\n';
    Workspace& ws = *plan->workspace;
    const TaxInputs in = *taxInputsOf(ws);
    const CreditList* credits = pickedCredits(ws);
    const BudgetAnswer a = FinancingBudget(in.person, in.property, *credits, ws.taxBasis, query);
    if (!a.ok()) {
        io.err << "domora-cli budget: the financing has no credit with an amount\n";
        return kExitFailure;
    }
    Json out;
    out["reserveFloor"] = query.reserveFloor;
    out["months"] = a.months;
    out["fits"] = a.fits;
    out["atLimit"] = a.atLimit;
    out["total"] = a.total;
    out["tightest"] = monthJson(a.tightestDate, a.tightestMonth, a.tightestReserve);
    out["credits"] = creditsJson(a.credits);
    io.out << out.dump() << '\n';
    return kExitOk;
}

int runSolve(const Args& args, Io& io) {
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(args, "solve", kPickOptions, kSolveOptions, kSolveUsage, io.err);
    if (!parsed)
        return kExitUsage;
    std::optional<int> slot;
    std::string question;
    std::string given;
    for (const auto& [option, value] : parsed->options) {
        if (option == "--credit") {
            const auto n = wholeNumber(value, 1, CreditList::kSlotCount);
            if (!n) {
                io.err << "domora-cli solve: --credit \"" << value
                       << "\" is not a credit slot from 1 to 6\n";
                return kExitUsage;
            }
            slot = static_cast<int>(*n);
        } else if (!question.empty()) {
            io.err << "domora-cli solve: ask one of --instalment, --term and --loan-for\n"
                   << kSolveUsage;
            return kExitUsage;
        } else {
            question = option;
            given = value;
        }
    }
    if (!slot || question.empty()) {
        io.err << "domora-cli solve: name the credit with --credit and one of --instalment, "
                  "--term and --loan-for\n"
               << kSolveUsage;
        return kExitUsage;
    }
    std::optional<std::int64_t> cents;
    std::optional<std::int64_t> term;
    if (question == "--term") {
        term = wholeNumber(given, 1, kMaxDurationMonths - 1);
        if (!term) {
            io.err << "domora-cli solve: --term \"" << given
                   << "\" is not a number of months from 1 to 478\n";
            return kExitUsage;
        }
    } else {
        cents = parseCents(given);
        if (!cents) {
            io.err << "domora-cli solve: " << question << " \"" << given
                   << "\" is not an amount of DM (at most two decimals)\n";
            return kExitUsage;
        }
    }

    const std::optional<PickedFinancing> financing = openFinancing(*parsed, "solve", io.err);
    if (!financing)
        return kExitUsage;
    const MortgageCredit* credit = financing->credits->creditAt<MortgageCredit>(*slot);
    if (!credit || credit->variableRate) {
        io.err << "domora-cli solve: credit " << *slot
               << " is not a mortgage with a fixed rate; goal seek works on those only\n";
        return kExitUsage;
    }
    GoalSeekAnswer a;
    Json out;
    out["credit"] = *slot;
    if (term) {
        a = RepaymentForTerm(*credit, static_cast<int>(*term));
        out["question"] = "term";
        out["targetMonths"] = *term;
    } else if (question == "--instalment") {
        a = TermForInstalment(*credit, *cents);
        out["question"] = "instalment";
        out["givenInstalment"] = centsJson(*cents);
    } else {
        a = LoanForInstalment(*credit, *cents);
        out["question"] = "loan";
        out["givenInstalment"] = centsJson(*cents);
    }
    if (!a.ok()) {
        io.err << "domora-cli solve: " << describe(a.error) << '\n';
        return goalSeekExit(a.error);
    }
    out["initialRepaymentRate"] = a.initialRepaymentRate;
    out["loanAmount"] = a.loanAmount;
    out["payoutAmount"] = a.payoutAmount;
    out["instalment"] = centsJson(a.instalmentCents);
    out["termMonths"] = termJson(a.termMonths);
    if (term)
        out["termWithOneHundredthLess"] = termJson(a.termOneStepLess);
    else if (question == "--instalment")
        out["instalmentWithOneHundredthMore"] = centsJson(a.instalmentOneStepMore);
    else
        out["instalmentWithOneDmMore"] = centsJson(a.instalmentOneStepMore);
    io.out << out.dump() << '\n';
    return kExitOk;
}

int runFinancingEffectiveRate(const Args& args, Io& io) {
    constexpr std::string_view kNoOptions[] = {""};
    const std::optional<PlanArgs> parsed = parsePlanArgs(
        args, "effrate", kPickOptions, std::span(kNoOptions, 0), kEffrateUsage, io.err);
    if (!parsed)
        return kExitUsage;
    const std::optional<PickedFinancing> financing = openFinancing(*parsed, "effrate", io.err);
    if (!financing)
        return kExitUsage;
    const FinancingRate rate = FinancingEffectiveRate(*financing->credits);
    if (!rate.defined) {
        io.err << "domora-cli effrate: the financing \"" << financing->entry->name
               << "\" has no effective rate (no credit with a payout and payments)\n";
        return kExitFailure;
    }
    Json out;
    out["financing"] = financing->entry->name;
    out["effectiveRate"] = rate.hundredths;
    io.out << out.dump() << '\n';
    return kExitOk;
}

} // namespace domora::cli

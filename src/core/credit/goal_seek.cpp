#include "core/credit/goal_seek.h"

#include <cmath>

#include "core/base/amount.h"
#include "core/credit/credit_variants.h"
#include "core/credit/mortgage_schedule.h"

namespace domora {

namespace {

// The smallest value in [lo, hi] for which `holds` is true, for a property that once true
// stays true upwards; hi + 1 when none.
template <class F> std::int64_t firstHolding(std::int64_t lo, std::int64_t hi, F holds) {
    if (!holds(hi))
        return hi + 1;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

MortgageCredit withRepayment(MortgageCredit credit, std::int32_t rate) {
    credit.initialRepaymentRate = rate;
    return credit;
}

MortgageCredit withLoan(MortgageCredit credit, std::int32_t loan) {
    const std::int64_t rate = isGiven(credit.payoutRate) ? credit.payoutRate : 10000;
    credit.loanAmount = loan;
    credit.payoutAmount = saturatedInt32(std::llround(static_cast<double>(loan) * rate / 10000.0));
    credit.disagio = saturatedInt32(std::int64_t(loan) - credit.payoutAmount);
    completeFinancedAmount(credit);
    return credit;
}

GoalSeekError unusable(const MortgageCredit& credit) {
    if (credit.variableRate)
        return GoalSeekError::NotFixedRate;
    return GoalSeekError::None;
}

} // namespace

std::string_view describe(GoalSeekError error) {
    switch (error) {
    case GoalSeekError::None:
        return "no error";
    case GoalSeekError::NotFixedRate:
        return "goal seek works on fixed-rate mortgages only";
    case GoalSeekError::NoLoan:
        return "the credit has no loan amount";
    case GoalSeekError::TermOutOfRange:
        return "the term must be 1 to 478 months";
    case GoalSeekError::TermOutOfReach:
        return "no initial repayment pays the loan off in that term";
    case GoalSeekError::InstalmentBelowInterest:
        return "the instalment does not cover the interest";
    case GoalSeekError::InstalmentTooSmall:
        return "the instalment carries no loan";
    case GoalSeekError::InstalmentOutOfRange:
        return "the instalment must be above 0 and below 10,000,000 DM";
    }
    return "unknown error";
}

std::string_view messageOf(GoalSeekError error) {
    switch (error) {
    case GoalSeekError::None:
        return {};
    case GoalSeekError::NotFixedRate:
        return "Die Zielwertsuche gilt nur für Darlehen mit festem Zins !";
    case GoalSeekError::NoLoan:
        return "Zuerst den Darlehensbetrag angeben !";
    case GoalSeekError::TermOutOfRange:
        return "Die Laufzeit muss zwischen 1 und 478 Monaten liegen !";
    case GoalSeekError::TermOutOfReach:
        return "In dieser Laufzeit ist das Darlehen nicht zu tilgen !";
    case GoalSeekError::InstalmentBelowInterest:
        return "Die Rate deckt nicht einmal die Zinsen !";
    case GoalSeekError::InstalmentTooSmall:
    case GoalSeekError::InstalmentOutOfRange:
        return "Die Rate ist zu klein oder zu groß !";
    }
    return {};
}

std::int64_t instalmentCentsOf(const MortgageCredit& credit) {
    auto header = std::make_unique<CreditSchedule>();
    if (!buildMortgageHeader(*header, 1, credit))
        return 0;
    return std::llround(header->instalment.toDouble() * 100.0);
}

int termOf(const MortgageCredit& credit) {
    auto variant = makeVariantSchedules();
    const CreditSchedule* schedule = calculateAlone(credit, *variant);
    return schedule ? payoffMonths(*schedule, variant->set) : -1;
}

namespace {

// The figures of the credit found, each as the engine gives it.
void takeAnswer(GoalSeekAnswer& a, const MortgageCredit& answer) {
    a.initialRepaymentRate = answer.initialRepaymentRate;
    a.loanAmount = answer.loanAmount;
    a.payoutAmount = answer.payoutAmount;
    a.instalmentCents = instalmentCentsOf(answer);
    a.termMonths = termOf(answer);
}

} // namespace

GoalSeekAnswer RepaymentForTerm(const MortgageCredit& credit, int termMonths) {
    GoalSeekAnswer a;
    a.error = unusable(credit);
    if (a.ok() && counted(credit.loanAmount) <= 0)
        a.error = GoalSeekError::NoLoan;
    if (a.ok() && (termMonths < 1 || termMonths >= kMaxDurationMonths))
        a.error = GoalSeekError::TermOutOfRange;
    if (!a.ok())
        return a;
    auto variant = makeVariantSchedules();
    const auto paysOffInTime = [&](std::int64_t rate) {
        const CreditSchedule* s =
            calculateAlone(withRepayment(credit, std::int32_t(rate)), *variant);
        const int months = s ? payoffMonths(*s, variant->set) : -1;
        return months >= 0 && months <= termMonths;
    };
    const std::int64_t rate = firstHolding(0, kLargestRepaymentRate, paysOffInTime);
    if (rate > kLargestRepaymentRate) {
        a.error = GoalSeekError::TermOutOfReach;
        return a;
    }
    const MortgageCredit answer = withRepayment(credit, std::int32_t(rate));
    takeAnswer(a, answer);
    a.termOneStepLess = rate > 0 ? termOf(withRepayment(credit, std::int32_t(rate - 1))) : -1;
    return a;
}

GoalSeekAnswer TermForInstalment(const MortgageCredit& credit, std::int64_t instalmentCents) {
    GoalSeekAnswer a;
    a.error = unusable(credit);
    if (a.ok() && counted(credit.loanAmount) <= 0)
        a.error = GoalSeekError::NoLoan;
    if (a.ok() && (instalmentCents <= 0 || instalmentCents >= std::int64_t(kLargestLoanAmount + 1) * 100))
        a.error = GoalSeekError::InstalmentOutOfRange;
    if (!a.ok())
        return a;
    const auto above = [&](std::int64_t rate) {
        return instalmentCentsOf(withRepayment(credit, std::int32_t(rate))) > instalmentCents;
    };
    // The first repayment whose instalment is too high; the one before it is the answer.
    const std::int64_t tooHigh = firstHolding(0, kLargestRepaymentRate, above);
    if (tooHigh == 0) {
        a.error = GoalSeekError::InstalmentBelowInterest;
        return a;
    }
    const MortgageCredit answer = withRepayment(credit, std::int32_t(tooHigh - 1));
    takeAnswer(a, answer);
    a.instalmentOneStepMore = instalmentCentsOf(withRepayment(credit, std::int32_t(tooHigh)));
    return a;
}

GoalSeekAnswer LoanForInstalment(const MortgageCredit& credit, std::int64_t instalmentCents) {
    GoalSeekAnswer a;
    a.error = unusable(credit);
    if (a.ok() && (instalmentCents <= 0 || instalmentCents >= std::int64_t(kLargestLoanAmount + 1) * 100))
        a.error = GoalSeekError::InstalmentOutOfRange;
    if (!a.ok())
        return a;
    const auto above = [&](std::int64_t loan) {
        return instalmentCentsOf(withLoan(credit, std::int32_t(loan))) > instalmentCents;
    };
    const std::int64_t tooHigh = firstHolding(1, kLargestLoanAmount, above);
    if (tooHigh <= 1) {
        a.error = GoalSeekError::InstalmentTooSmall;
        return a;
    }
    const MortgageCredit answer = withLoan(credit, std::int32_t(tooHigh - 1));
    takeAnswer(a, answer);
    a.instalmentOneStepMore = instalmentCentsOf(withLoan(credit, std::int32_t(tooHigh)));
    return a;
}

MortgageCredit withAnswer(const MortgageCredit& credit, const GoalSeekAnswer& answer) {
    MortgageCredit c = withRepayment(credit, answer.initialRepaymentRate);
    if (answer.loanAmount != counted(credit.loanAmount))
        c = withLoan(c, answer.loanAmount);
    return c;
}

} // namespace domora

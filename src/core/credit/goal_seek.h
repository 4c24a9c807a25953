#pragma once
// Goal seek on a fixed-rate mortgage: the initial repayment that pays it off in a wanted term,
// the term that a monthly instalment gives, the loan that a monthly instalment carries. Each
// answer is found on the values the credit's fields hold (0.01 % of repayment, whole DM of
// loan, pfennigs of instalment) and checked on the schedule engine.

#include <cstdint>
#include <string_view>

#include "core/credit/mortgage_credit.h"

namespace domora {

enum class GoalSeekError {
    None,
    NotFixedRate,            // goal seek works on fixed-rate mortgages only
    NoLoan,                  // the credit has no loan amount
    TermOutOfRange,          // a wanted term outside 1 to 478 months
    TermOutOfReach,          // no repayment pays the loan off in the wanted term
    InstalmentBelowInterest, // the instalment does not even pay the interest
    InstalmentTooSmall,      // the instalment carries no loan of a whole DM
    InstalmentOutOfRange,    // an instalment of 0 or less, or beyond the fields' range
};

// A short English description, for the command line.
std::string_view describe(GoalSeekError error);
// The message the goal-seek dialog shows.
std::string_view messageOf(GoalSeekError error);

struct GoalSeekAnswer {
    GoalSeekError error = GoalSeekError::None;
    std::int32_t initialRepaymentRate = 0; // 0.01 % per year
    std::int32_t loanAmount = 0;           // DM
    std::int32_t payoutAmount = 0;         // DM, at the credit's payout rate
    std::int64_t instalmentCents = 0;      // the monthly instalment of the answer
    int termMonths = -1;                   // -1: not paid off within forty years
    // The engine's check of the answer one step (0.01 % of repayment, 1 DM of loan) off:
    // the term with a hundredth less repayment (RepaymentForTerm), the instalment with a
    // hundredth more repayment (TermForInstalment) or a DM more loan (LoanForInstalment).
    int termOneStepLess = -1;
    std::int64_t instalmentOneStepMore = 0;
    bool ok() const { return error == GoalSeekError::None; }
};

// The fields' largest values that a search goes up to.
inline constexpr std::int32_t kLargestRepaymentRate = 999999; // the field's largest value
inline constexpr std::int32_t kLargestLoanAmount = 9999999;

// The monthly instalment of a credit (interest and initial repayment, without the premium),
// in pfennigs, nearest.
std::int64_t instalmentCentsOf(const MortgageCredit& credit);

// The smallest initial repayment with which the credit is paid off within termMonths.
GoalSeekAnswer RepaymentForTerm(const MortgageCredit& credit, int termMonths);
// The largest initial repayment whose instalment is at most the given one, and the term it
// gives.
GoalSeekAnswer TermForInstalment(const MortgageCredit& credit, std::int64_t instalmentCents);
// The largest loan (whole DM) whose instalment at the credit's rates is at most the given
// one, its payout, and the term it gives.
GoalSeekAnswer LoanForInstalment(const MortgageCredit& credit, std::int64_t instalmentCents);

// The credit with an answer in place (repayment, loan and payout; the disagio and financed
// amount follow).
MortgageCredit withAnswer(const MortgageCredit& credit, const GoalSeekAnswer& answer);

// The term of a credit as the schedule engine computes it: the months until it is paid off,
// -1 when it is not within forty years.
int termOf(const MortgageCredit& credit);

} // namespace domora

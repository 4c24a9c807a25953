#pragma once
// The goal-seek dialog of a fixed-rate mortgage, opened from page 1 of the mortgage dialog
// (the button beside "Berechnen"): one of three questions, its given value, and the answer
// of the goal seek. OK puts the answer (the initial repayment, or the loan with its payout)
// into the mortgage dialog's working copy; Cancel leaves it as it was.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/amount.h"
#include "core/credit/credit_schedule.h"
#include "core/credit/goal_seek.h"
#include "core/credit/rate_dialog.h"
#include "core/forms/control_declaration.h"

namespace domora {

inline constexpr int kGoalSeekDialog = 307;
inline constexpr int kGoalSeekHelp = 4014;
inline constexpr std::string_view kGoalSeekTitle = "Zielwertsuche";
// The button of the mortgage dialog's page 1 that opens it.
inline constexpr int kGoalSeekButton = 219;
inline constexpr std::string_view kGoalSeekButtonLabel = "Zielwert...";

struct GoalSeekControl {
    enum Id : int {
        TermQuestion = 401,       // radio: the repayment for a term
        InstalmentQuestion = 402, // radio: the term of an instalment
        LoanQuestion = 403,       // radio: the loan of an instalment
        Term = 301,               // input, months
        Instalment = 302,         // input, DM with pfennigs
        Repayment = 303,          // shown, %
        LoanAmount = 304,         // shown, DM
        AnswerInstalment = 305,   // shown, DM
        AnswerTerm = 306,         // shown, months
        TermInYears = 307,        // caption: years and months, or not paid off
        Heading = 3070,
    };
};

enum class GoalSeekQuestion { RepaymentForTerm, TermForInstalment, LoanForInstalment };

struct GoalSeekCopy {
    MortgageCredit credit;
    GoalSeekQuestion question = GoalSeekQuestion::RepaymentForTerm;
    std::int32_t termMonths = kNotGiven;
    std::int32_t instalmentCents = kNotGiven;
    GoalSeekAnswer answer;
    bool answered = false;

    // The credit's own term and instalment as the given values to begin with.
    static GoalSeekCopy of(const MortgageCredit& credit);
    // The answer into the credit, when there is one.
    void storeInto(MortgageCredit& credit) const;
};

// "20 Jahre und 4 Monate", or the note that the credit is not paid off in forty years.
std::string termText(int months);

class GoalSeekPage : public WizardPage<GoalSeekCopy> {
public:
    GoalSeekPage(WizardEnv& env, GoalSeekCopy& copy)
        : WizardPage(env, copy, 1, 1, kGoalSeekHelp) {}

    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true, .calc = true}; }
    int dialog() const override { return kGoalSeekDialog; }
    std::string_view dialogTitle() const override { return kGoalSeekTitle; }
    // Compute (and the check before OK).
    bool accept() override;

protected:
    void showFields() override;

private:
    void showAnswer();
};

using GoalSeekDialog = RateDialog<GoalSeekCopy, GoalSeekPage>;

} // namespace domora

#pragma once
// What the window "Finanzierungsrahmen" shows of a budget answer.

#include <string>
#include <vector>

#include "core/evaluations/financing_budget.h"

namespace domora {

inline constexpr int kBudgetHelpContext = 1033;

struct BudgetTexts {
    std::string current;         // the credits as they are, whole DM
    std::string total;           // whole DM, "." between thousands
    std::string months;          // "60 Monate (01/1994 bis 12/1998)"
    std::string tightestMonth;   // MM/YYYY
    std::string tightestReserve; // whole DM
    std::string note;            // why the total is what it is, when it is not the plain answer
    std::vector<std::string> credits; // "1. Kredit (Hypothekendarlehen): 84.320 DM"
};

// `credits` are the credits as they are (the answer holds them scaled).
BudgetTexts budgetTextsOf(const BudgetAnswer& answer, const CreditList& credits,
                          MonthDate financingStart);

// The message when the financing has no credit to scale.
inline constexpr std::string_view kBudgetNoCreditsText =
    "Die Finanzierung enthält keinen Kredit mit einem Betrag !";

} // namespace domora

#pragma once
// What the window "Finanzierungsrahmen" shows of a budget answer.

#include <string>
#include <vector>

#include "core/evaluations/financing_budget.h"

namespace domora {

inline constexpr int kBudgetHelpContext = 1033;

struct BudgetTexts {
    std::string total;           // whole DM, "." between thousands
    std::string months;          // "60 Monate (01/1994 bis 12/1998)"
    std::string tightestMonth;   // MM/YYYY
    std::string tightestReserve; // whole DM
    std::string note;            // why the total is what it is, when it is not the plain answer
    std::vector<std::string> credits; // "1. Kredit (Hypothekendarlehen): 84.320 DM"
};

BudgetTexts budgetTextsOf(const BudgetAnswer& answer, MonthDate financingStart);

// The message when the financing has no credit to scale.
inline constexpr std::string_view kBudgetNoCreditsText =
    "Die Finanzierung enthält keinen Kredit mit einem Betrag !";

} // namespace domora

#pragma once
// The figures the credits dialog shows above the credits: what the property costs, what the
// household brings, and what the credits still have to cover. Amounts in DM.

#include <cstdint>

#include "core/credit/credit_list.h"
#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora {

struct FinancingSummary {
    std::int32_t totalCosts = 0;    // "Gesamtkosten des Objekts"
    std::int32_t equity = 0;        // "Eigenkapital"
    std::int32_t neededLoanSum = 0; // "Benötigte Darlehenssumme"
    // 0.01 %, truncated; -1 (shown empty) when there are no costs.
    std::int32_t equityShare = -1;
    std::int32_t creditSum = 0;      // the financed amounts of the credits
    std::int32_t stillToFinance = 0; // "Noch zu finanzieren"
};

// From the picked records (null when the area has no pick) and the financing being edited.
FinancingSummary summarizeFinancing(const PersonRecord* person, const PropertyRecord* property,
                                    const CreditList& credits);

} // namespace domora

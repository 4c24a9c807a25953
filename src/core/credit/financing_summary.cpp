#include "core/credit/financing_summary.h"

#include "core/base/amount.h"

namespace domora {

FinancingSummary summarizeFinancing(const PersonRecord* person, const PropertyRecord* property,
                                    const CreditList& credits) {
    FinancingSummary s;
    const std::int64_t costs = property ? counted(property->totalCosts) : 0;
    const std::int64_t equity = person ? counted(person->totalEquity) : 0;
    s.totalCosts = saturatedInt32(costs);
    s.equity = saturatedInt32(equity);
    if (costs != 0) {
        s.neededLoanSum = saturatedInt32(costs - equity);
        // Exact in integers: 10000 / costs x equity, cut towards zero.
        s.equityShare = saturatedInt32(10000 * equity / costs);
    }
    s.creditSum = credits.financedSum();
    s.stillToFinance = saturatedInt32(std::int64_t{s.neededLoanSum} - s.creditSum);
    return s;
}

} // namespace domora

#include "core/evaluations/financing_comparison.h"

#include <algorithm>

#include "core/base/notation.h"
#include "core/base/text_1252.h"
#include "core/credit/financing_rate.h"
#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/tax_values.h"

namespace domora {

namespace {

// The old column slots held 12 Windows-1252 characters.
std::string cut(std::string_view utf8) {
    std::string bytes = cp1252FromUtf8(utf8);
    if (bytes.size() > kComparisonTextChars)
        bytes.resize(kComparisonTextChars);
    return utf8From1252(bytes);
}

std::string amount(std::int32_t dm) {
    return cut(formatNumber(dm, 0));
}
std::string amount(Real6 dm) {
    return amount(nearestDm(dm.toDouble()));
}

std::string durationText(std::int32_t months) {
    return cut(std::to_string(months / 12) + "J / " + std::to_string(months % 12) + "M");
}

} // namespace

std::string effectiveRateText(const FinancingRate& rate) {
    return rate.defined ? cut(formatNumber(rate.hundredths, 2) + " %") : std::string();
}

ComparisonColumn comparisonColumnOf(Workspace& workspace, UserDialogue& dialogue) {
    const CreditList none;
    const CreditList* credits = pickedCredits(workspace);
    CalculateSchedules(credits ? *credits : none, workspace.schedules, dialogue);

    const ScheduleSet& set = workspace.schedules;
    const CreditSchedule& sum = set.sum();
    const std::int32_t d = set.FinancingMonths();
    // A financing without months is read at its first month.
    const int last = std::clamp(d - 1, 0, kLastMonthIndex);

    ComparisonColumn c;
    c.fullName = workspace.plan.selection(DataArea::Financing).currentName;
    c.name = cut(c.fullName);
    c.loanSum = amount(set.TotalLoanAmount());
    c.start = cut(formatDate(set.FinancingStart(), DateForm::MonthYear4));
    c.duration = durationText(d);
    c.maxMonthlyPayment = amount(sum.maxRepaymentPlusInterest);
    c.residualAfter5Years = amount(sum.residualDebt[59]);
    const std::optional<TaxInputs> tax = taxInputsOf(workspace);
    c.totalTaxSaving = amount(tax ? TotalTaxSaving(*tax) : 0);
    c.totalCost = amount(sum.cumulativePayment[std::size_t(last)]);
    c.effectiveRate = effectiveRateText(FinancingEffectiveRate(set, credits ? *credits : none));
    return c;
}

void FinancingComparison::setUp(Workspace& workspace, UserDialogue& dialogue) {
    columns_ = {};
    col_ = 0;
    last_ = 0;
    computeColumn(workspace, dialogue);
}

void FinancingComparison::pick(Workspace& workspace, const PlanEntry& financing,
                               UserDialogue& dialogue) {
    if (financing.area() != DataArea::Financing)
        return;
    last_ = std::min(last_ + 1, kComparisonColumns - 1);
    col_ = col_ > 1 ? 0 : col_ + 1;
    AreaSelection& selection = workspace.plan.selection(DataArea::Financing);
    const AreaSelection saved = selection;
    selection.pick(&financing);
    computeColumn(workspace, dialogue);
    selection = saved;
}

void FinancingComparison::computeColumn(Workspace& workspace, UserDialogue& dialogue) {
    columns_[std::size_t(col_)] = comparisonColumnOf(workspace, dialogue);
}

} // namespace domora

#include "core/evaluations/tax_values.h"

#include <algorithm>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/tax_components.h"

namespace domora {

namespace {

std::int32_t incomeWithoutHome(const TaxInputs& in, int a) {
    return roundedDm(TaxableIncomeWithoutHome(in, a));
}

std::int32_t taxWithoutHome(const TaxInputs& in, int a) {
    return roundedDm(IncomeTaxWithChurchTax(in, TaxableIncomeWithoutHome(in, a)));
}

std::int32_t homeDeductions(const TaxInputs& in, int a) {
    // In this order: the interest deduction of the move-in year sets the carry-over.
    Real6 sum = PreOccupancyCosts(in, a);
    sum += InterestDeduction(in, a);
    sum += BasicSubsidy(in, a);
    sum += OfficeInterest(in, a);
    sum += OfficeUpkeep(in, a);
    sum += OfficeDepreciation(in, a);
    sum += RentalInterest(in, a);
    sum += RentalUpkeep(in, a);
    sum += RentalDepreciation(in, a);
    return roundedDm(sum);
}

std::int32_t incomeWithHome(const TaxInputs& in, int a) {
    const std::int64_t income =
        std::int64_t(roundedDm(PropertyRentIncome(in, a) + TaxableIncomeWithoutHome(in, a))) -
        homeDeductions(in, a);
    return saturatedInt32(std::max<std::int64_t>(0, income));
}

std::int32_t taxWithHome(const TaxInputs& in, int a) {
    const Real6 tax =
        IncomeTaxWithChurchTax(in, Real6(incomeWithHome(in, a))) - ChildBuildingAllowance(in, a);
    return std::max(0, roundedDm(tax));
}

} // namespace

std::int32_t TaxSummaryValue(const TaxInputs& in, int kind, int a) {
    switch (TaxSummary(kind)) {
    case TaxSummary::IncomeWithoutHome:
        return incomeWithoutHome(in, a);
    case TaxSummary::TaxWithoutHome:
        return taxWithoutHome(in, a);
    case TaxSummary::HomeDeductions:
        return homeDeductions(in, a);
    case TaxSummary::IncomeWithHome:
        return incomeWithHome(in, a);
    case TaxSummary::TaxWithHome:
        return taxWithHome(in, a);
    case TaxSummary::TaxSaving:
        return saturatedInt32(std::int64_t(taxWithoutHome(in, a)) - taxWithHome(in, a));
    }
    return 0;
}

std::int32_t TaxDetailValue(const TaxInputs& in, int kind, int a) {
    switch (TaxDetail(kind)) {
    case TaxDetail::RentIncome:
        return roundedDm(PropertyRentIncome(in, a));
    case TaxDetail::RentalDeductions:
        return roundedDm(RentalUpkeep(in, a) + RentalInterest(in, a) + RentalDepreciation(in, a));
    case TaxDetail::BasicSubsidy:
        return roundedDm(BasicSubsidy(in, a));
    case TaxDetail::InterestDeduction:
        return roundedDm(InterestDeduction(in, a));
    case TaxDetail::HomeOffice:
        return roundedDm(OfficeInterest(in, a) + OfficeUpkeep(in, a) + OfficeDepreciation(in, a));
    case TaxDetail::ChildBuildingAllowance:
        return roundedDm(ChildBuildingAllowance(in, a));
    }
    return 0;
}

int TaxYearCount(const TaxBasis& basis) {
    if (basis.ownShare <= Real6(0.999))
        return 40;
    return basis.moveInYearIndex + 8;
}

std::int32_t TaxTableValue(const TaxInputs& in, int code, int a) {
    if (a >= TaxYearCount(in.basis))
        return -1;
    if (code == 0)
        return calendarYearOf(monthNumberOf(in.schedules.FinancingStart())) + a;
    if (code >= 11 && code <= 16)
        return TaxSummaryValue(in, code - 10, a);
    if (code >= 21 && code <= 26)
        return TaxDetailValue(in, code - 20, a);
    return 0;
}

std::int32_t YearlyTaxSaving(const TaxInputs& in, int n) {
    return TaxSummaryValue(in, int(TaxSummary::TaxSaving), n - 1);
}

std::int32_t MonthlyTaxSaving(const TaxInputs& in, int m) {
    const std::int64_t start = monthNumberOf(in.schedules.FinancingStart());
    const int startYear = calendarYearOf(start);
    const int year = calendarYearOf(start + m);
    const std::int32_t saving = YearlyTaxSaving(in, year - startYear + 1);
    const int months = year == startYear ? 13 - calendarMonthOf(start) : 12;
    return saving / months;
}

std::int32_t TotalTaxSaving(const TaxInputs& in) {
    std::int64_t total = 0;
    for (int n = 1; n <= TaxYearCount(in.basis); ++n)
        total += YearlyTaxSaving(in, n);
    return saturatedInt32(total);
}

} // namespace domora

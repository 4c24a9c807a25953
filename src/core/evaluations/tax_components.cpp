#include "core/evaluations/tax_components.h"

#include <algorithm>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/income_tax_tariff.h"

namespace domora {

namespace {

// The interest-deduction cap per year.
const Real6 kInterestDeductionCap(12000);

std::int64_t startMonthNumber(const TaxInputs& in) {
    return monthNumberOf(in.schedules.FinancingStart());
}
int startYear(const TaxInputs& in) {
    return calendarYearOf(startMonthNumber(in));
}
int calendarYear(const TaxInputs& in, int a) {
    return startYear(in) + a;
}
int moveInYear(const TaxInputs& in) {
    return yearOf(in.basis.moveInDate);
}

bool married(const TaxInputs& in) {
    return in.person.buyer.familyStatus != FamilyStatus::Single;
}
bool twoEarners(const TaxInputs& in) {
    return in.person.buyer.familyStatus == FamilyStatus::MarriedTwoEarners;
}

// The series of the sum schedule, 0 outside them.
Real6 monthInterest(const TaxInputs& in, std::int64_t k) {
    if (k < 0 || k > kLastMonthIndex)
        return Real6();
    return in.schedules.sum().interest[std::size_t(k)];
}
Real6 yearInterest(const TaxInputs& in, int a) {
    if (a < 0 || a >= kYearIndexCount)
        return Real6();
    return in.schedules.sum().yearInterest[std::size_t(a)];
}
// The monthly interest of the month numbers first..last (inclusive) that the schedule holds.
Real6 interestOfMonths(const TaxInputs& in, std::int64_t first, std::int64_t last) {
    const std::int64_t start = startMonthNumber(in);
    const std::int64_t from = std::max<std::int64_t>(first - start, 0);
    const std::int64_t to = std::min<std::int64_t>(last - start, kLastMonthIndex);
    Real6 sum;
    for (std::int64_t k = from; k <= to; ++k)
        sum += monthInterest(in, k);
    return sum;
}

// Disagio and one-time costs of the credits paid out in the given year before the month.
Real6 creditCostsPaidOut(const TaxInputs& in, int year, std::int64_t beforeMonth) {
    Real6 sum;
    for (const CreditSchedule& c : in.schedules.schedules()) {
        const std::int64_t payout = monthNumberOf(c.startMonth);
        if (calendarYearOf(payout) == year && payout < beforeMonth) {
            sum += c.disagio;
            sum += c.oneTimeCosts;
        }
    }
    return sum;
}

int monthsFrom(MonthDate date, int year) {
    const int from = yearOf(date);
    if (from < year)
        return 12;
    if (from == year)
        return 13 - monthOf(date);
    return 0;
}

Real6 capitalIncomeAboveAllowance(const TaxInputs& in) {
    const Real6 allowance(married(in) ? 12200 : 6100);
    const Real6 capital = fieldValue(in.person.capitalIncome);
    return capital > allowance ? capital - allowance : Real6();
}

Real6 grownSalary(const PersonData& p, int a) {
    return fieldValue(p.salaryMonths) * fieldValue(p.monthlySalary) / Real6(100) *
           power(growthFactor(p.incomeIncrease), a);
}

// Linear and declining depreciation of the rented part by year index.
Real6 rentalRate(int form, bool special, int a) {
    if (a < 0)
        return Real6();
    double rate = 0;
    switch (form) {
    case 0:
        rate = a < (special ? 20 : 40) ? 0.025 : 0;
        break;
    case 1:
        rate = a < (special ? 25 : 50) ? 0.02 : 0;
        break;
    case 2:
        if (a < 8)
            rate = 0.05;
        else if (a < (special ? 12 : 14))
            rate = 0.025;
        else if (!special && a < 50)
            rate = 0.0125;
        break;
    case 3:
        if (a < 4)
            rate = 0.07;
        else if (a < (special ? 8 : 10))
            rate = 0.05;
        else if (a < (special ? 9 : 16))
            rate = 0.02;
        else if (!special && a < 40)
            rate = 0.0125;
        break;
    default:
        break;
    }
    Real6 r(rate);
    // "50 % Sonder-AfA im ersten Jahr": with the shortened schedule it makes 100 %.
    if (special && a == 0)
        r += Real6(0.5);
    return r;
}

Real6 officeRate(const TaxInputs& in, int a) {
    if (a < 0)
        return Real6();
    if (monthNumberOf(in.basis.acquisitionDate) < monthNumber(2, 1989))
        return Real6(a < 40 ? 0.02 : 0.0);
    if (a < 8)
        return Real6(0.05);
    if (a < 14)
        return Real6(0.025);
    if (a < 40)
        return Real6(0.0125);
    return Real6();
}

Real6 modernisationPart(const TaxInputs& in, Real6 share, int a) {
    if (a < 0 || a >= 10)
        return Real6();
    return in.basis.modernisationBase * share * Real6(0.1);
}

// The basic subsidy of year a: 6 % for the first four years from the move-in (only when
// sixPercent), 5 % up to the eighth.
Real6 subsidyRate(const TaxInputs& in, int a, bool sixPercent) {
    const int m = in.basis.moveInYearIndex;
    if (sixPercent && a < m + 4)
        return Real6(0.06);
    if (a < m + 8)
        return Real6(0.05);
    return Real6();
}

} // namespace

int MonthsRented(const TaxInputs& in, int a) {
    return monthsFrom(in.basis.acquisitionDate, calendarYear(in, a));
}

int MonthsOccupied(const TaxInputs& in, int a) {
    return monthsFrom(in.basis.moveInDate, calendarYear(in, a));
}

Real6 UpkeepCosts(const TaxInputs& in, int a, int months, bool all) {
    const auto& upkeep = in.property.upkeep;
    Real6 base;
    for (std::size_t k : {1, 4, 6, 7})
        base += fieldValue(upkeep[k].total);
    if (all)
        for (std::size_t k : {0, 2, 3, 5})
            base += fieldValue(upkeep[k].total);
    return base / Real6(12) * Real6(months) * power(growthFactor(in.property.upkeepIncrease), a);
}

Real6 InterestOfYear(const TaxInputs& in, int a, bool fromMoveIn) {
    if (!fromMoveIn)
        return yearInterest(in, a);
    const int year = calendarYear(in, a);
    const int moveIn = moveInYear(in);
    if (year > moveIn)
        return yearInterest(in, a);
    if (year < moveIn)
        return Real6();
    // From the move-in month, or from the financing start when that is later, to December.
    return interestOfMonths(in, monthNumberOf(in.basis.moveInDate), monthNumber(12, year));
}

Real6 PropertyRentIncome(const TaxInputs& in, int a) {
    if (counted(in.property.rentedArea) == 0)
        return Real6();
    return Real6(MonthsRented(in, a)) * fieldValue(in.property.monthlyRent) / Real6(100) *
           power(growthFactor(in.property.rentIncrease), a);
}

Real6 RentalDepreciation(const TaxInputs& in, int a) {
    const TaxBasis& b = in.basis;
    return b.buildingBase * b.rentShare *
               rentalRate(b.depreciationForm, b.specialDepreciationActive, a) +
           modernisationPart(in, b.rentShare, a);
}

Real6 OfficeDepreciation(const TaxInputs& in, int a) {
    if (calendarYear(in, a) < moveInYear(in))
        return Real6();
    const TaxBasis& b = in.basis;
    return b.buildingBase * b.officeShare * officeRate(in, a) +
           modernisationPart(in, b.officeShare, a);
}

Real6 RentalInterest(const TaxInputs& in, int a) {
    return InterestOfYear(in, a, false) * in.basis.rentShare;
}

Real6 RentalUpkeep(const TaxInputs& in, int a) {
    return UpkeepCosts(in, a, MonthsRented(in, a), false) * in.basis.rentShare;
}

Real6 OfficeInterest(const TaxInputs& in, int a) {
    return InterestOfYear(in, a, true) * in.basis.officeShare;
}

Real6 OfficeUpkeep(const TaxInputs& in, int a) {
    return UpkeepCosts(in, a, MonthsOccupied(in, a), true) * in.basis.officeShare;
}

bool Para10eApplicable(const TaxInputs& in) {
    if (!married(in))
        return in.person.buyer.section10eApplicable != 0;
    return in.person.buyer.section10eApplicable != 0 || in.person.coBuyer.section10eApplicable != 0;
}

bool IncomeLimitTest(const TaxInputs& in, int a) {
    if (monthNumberOf(in.basis.acquisitionDate) < monthNumber(1, 1992))
        return true;
    Real6 v = PropertyRentIncome(in, a) - RentalDepreciation(in, a) - RentalInterest(in, a) -
              RentalUpkeep(in, a) - OfficeDepreciation(in, a) - OfficeInterest(in, a) -
              OfficeUpkeep(in, a);
    v += capitalIncomeAboveAllowance(in);
    v += fieldValue(in.person.selfEmployedIncome);
    v += fieldValue(in.person.rentalIncome);
    v += fieldValue(in.person.otherIncome);
    v += grownSalary(in.person.buyer, a) - fieldValue(in.person.buyer.incomeExpenses);
    if (twoEarners(in))
        v += grownSalary(in.person.coBuyer, a) - fieldValue(in.person.coBuyer.incomeExpenses);
    return v < Real6(married(in) ? 240000 : 120000);
}

Real6 BasicSubsidy(const TaxInputs& in, int a) {
    const TaxBasis& b = in.basis;
    Real6 subsidy = modernisationPart(in, b.ownShare, a);
    if (!Para10eApplicable(in) || a < b.moveInYearIndex)
        return subsidy;
    const std::int64_t acquisition = monthNumberOf(b.acquisitionDate);
    Real6 rate;
    if (acquisition < monthNumber(1, 1987))
        rate = Real6();
    else if (acquisition < monthNumber(10, 1991))
        rate = subsidyRate(in, a, false);
    else if (acquisition < monthNumber(1, 1992))
        rate = subsidyRate(in, a, true);
    else {
        rate = subsidyRate(in, a, true);
        // The income limit is asked only inside the subsidy years.
        if (!rate.isZero() && !IncomeLimitTest(in, a))
            rate = Real6();
    }
    if (!rate.isZero())
        subsidy += b.subsidyBase * rate;
    return subsidy;
}

Real6 InterestDeduction(const TaxInputs& in, int a) {
    TaxBasis& b = in.basis;
    const std::int64_t acquisition = monthNumberOf(b.acquisitionDate);
    if (!(b.isBuild || b.isNewBuilding) || !Para10eApplicable(in) ||
        acquisition < monthNumber(10, 1991) || acquisition >= monthNumber(1, 1995))
        return Real6();
    int m = b.moveInYearIndex;
    if (m < 0)
        ++m;
    const auto ownInterest = [&] { return InterestOfYear(in, a, true) * b.ownShare; };
    Real6 deduction;
    if (a == m) {
        deduction = ownInterest();
        b.interestCarryOver =
            deduction < kInterestDeductionCap ? kInterestDeductionCap - deduction : Real6();
    } else if (a > m && a < m + 3) {
        deduction = ownInterest();
    } else if (a == b.moveInYearIndex + 3) {
        deduction = std::min(ownInterest(), b.interestCarryOver);
    }
    return std::min(deduction, kInterestDeductionCap);
}

Real6 PreOccupancyCosts(const TaxInputs& in, int a) {
    const TaxBasis& b = in.basis;
    const int year = calendarYear(in, a);
    const int moveIn = moveInYear(in);
    if (b.ownShare < Real6(0.001) || year > moveIn)
        return Real6();
    const std::int64_t moveInMonth = monthNumberOf(b.moveInDate);
    Real6 costs;
    if (year == moveIn) {
        costs = interestOfMonths(in, monthNumber(1, year), moveInMonth - 1);
        costs += creditCostsPaidOut(in, year, moveInMonth);
    } else if (a == 0) {
        costs = interestOfMonths(in, monthNumber(1, year), monthNumber(12, year));
        costs += creditCostsPaidOut(in, year, moveInMonth);
    } else {
        costs = yearInterest(in, a);
        costs += creditCostsPaidOut(in, year, moveInMonth);
    }
    return costs * b.ownShare;
}

Real6 ChildBuildingAllowance(const TaxInputs& in, int a) {
    const TaxBasis& b = in.basis;
    if (a < b.moveInYearIndex || a > b.moveInYearIndex + 7 || b.ownShare < Real6(0.001))
        return Real6();
    std::int64_t allowances = counted(in.person.buyer.childAllowances);
    if (married(in))
        allowances += counted(in.person.coBuyer.childAllowances);
    // A half allowance does not count.
    const Real6 children(static_cast<double>(allowances / 100));
    const std::int64_t acquisition = monthNumberOf(b.acquisitionDate);
    if (acquisition < monthNumber(1, 1987))
        return Real6();
    if (acquisition < monthNumber(1, 1990))
        return children * Real6(600);
    if (acquisition < monthNumber(1, 1991))
        return children * Real6(750);
    if (acquisition < monthNumber(1, 1992) || IncomeLimitTest(in, a))
        return children * Real6(1000);
    return Real6();
}

Real6 TaxableIncomeWithoutHome(const TaxInputs& in, int a) {
    const Real6 childAllowance(married(in) ? 4104 : 2052);
    Real6 v = capitalIncomeAboveAllowance(in);
    v += fieldValue(in.person.selfEmployedIncome);
    v += fieldValue(in.person.rentalIncome);
    v += fieldValue(in.person.otherIncome);
    const auto addEarner = [&](const PersonData& p) {
        v += grownSalary(p, a);
        v -= fieldValue(p.incomeExpenses);
        v -= fieldValue(p.limitedSpecialExpenses);
        v -= fieldValue(p.specialExpenses);
        v -= fieldValue(p.childAllowances) * childAllowance / Real6(100);
    };
    addEarner(in.person.buyer);
    if (twoEarners(in))
        addEarner(in.person.coBuyer);
    return v;
}

Real6 IncomeTaxWithChurchTax(const TaxInputs& in, Real6 x) {
    return IncomeTaxTariff(x, married(in)) * in.basis.churchTaxFactor;
}

} // namespace domora

#include "core/evaluations/liquidity.h"

#include <algorithm>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/tax_components.h"

namespace domora {

namespace {

// Insurance contributions are taken on the salary up to these ceilings (DM per month).
const Real6 kPensionCeiling(7600);
const Real6 kHealthCeiling(5700);

// The monthly salary of one earner in year y: salaries beyond twelve a year are not spread
// over the months.
Real6 monthlySalary(const PersonData& p, int y) {
    const std::int64_t n = counted(p.salaryMonths);
    Real6 base;
    if (n == 0)
        base = Real6();
    else if (n < 1200)
        base = fieldValue(p.monthlySalary) * fieldValue(p.salaryMonths) / Real6(1200);
    else
        base = fieldValue(p.monthlySalary);
    return base * power(growthFactor(p.incomeIncrease), y);
}

// A rate of the salary up to the ceiling, or the fixed amount when no rate is given.
Real6 contribution(std::int32_t rate, std::int32_t amount, Real6 salary, Real6 ceiling) {
    if (rate >= 0)
        return Real6(rate) / Real6(10000) * std::min(salary, ceiling);
    return fieldValue(amount);
}

} // namespace

std::int32_t shownDm(Real6 value) {
    return nearestDm(value.toDouble());
}

LiquidityMonth LiquidityOf(const TaxInputs& in, int k) {
    const PersonRecord& person = in.person;
    const PropertyRecord& property = in.property;
    const std::int64_t start = monthNumberOf(in.schedules.FinancingStart());
    const std::int64_t month = start + k;
    const int y = calendarYearOf(month) - calendarYearOf(start);

    LiquidityMonth r;
    r.month = MonthDate(static_cast<std::int32_t>(std::max<std::int64_t>(month, -1)));

    const PersonData* earners[2] = {&person.buyer, nullptr};
    if (person.buyer.familyStatus == FamilyStatus::MarriedTwoEarners)
        earners[1] = &person.coBuyer;

    Real6 gross;
    Real6 social;
    Real6 health;
    for (const PersonData* p : earners) {
        if (!p)
            continue;
        const Real6 salary = monthlySalary(*p, y);
        gross += salary;
        social += contribution(p->pensionRate, p->pensionAmount, salary, kPensionCeiling);
        social += contribution(p->unemploymentRate, p->unemploymentAmount, salary, kPensionCeiling);
        health += contribution(p->healthRate, p->healthAmount, salary, kHealthCeiling);
    }
    gross += fieldValue(person.selfEmployedIncome) / Real6(12);
    const int monthsRented = MonthsRented(in, y);
    if (monthsRented >= 1)
        gross += nearest(PropertyRentIncome(in, y) / Real6(monthsRented));
    gross += nearest(fieldValue(person.rentalIncome) / Real6(12));
    r.grossIncome = gross;
    r.socialInsurance = social;
    r.healthInsurance = health;

    // The tariff on twelve times the month's income, without deductions.
    r.taxDeduction = IncomeTaxWithChurchTax(in, Real6(12) * gross) / Real6(12);
    r.netPay = saturatedInt32(std::int64_t(shownDm(gross)) - shownDm(r.taxDeduction) -
                              shownDm(social) - shownDm(health));

    // From the move-in month on the rent is no longer paid and the home costs its upkeep.
    Real6 expenses = fieldValue(person.totalExpenses);
    if (month >= monthNumberOf(property.moveInDate)) {
        expenses -= fieldValue(person.expenses[0].total);
        r.homeCosts = fieldValue(property.totalUpkeep) *
                      power(growthFactor(property.upkeepIncrease), y) / Real6(12);
    }
    r.livingCosts = expenses * power(growthFactor(person.livingCostIncrease), y) / Real6(12);
    r.available =
        saturatedInt32(std::int64_t(r.netPay) - shownDm(r.homeCosts) - shownDm(r.livingCosts));

    r.financingCosts = financingCostsOf(in.schedules, k);
    r.reserve = reserveOf(r.available, r.financingCosts);
    return r;
}

Real6 financingCostsOf(const ScheduleSet& schedules, int k) {
    if (schedules.FinancingStart().raw == 0 || k < 0 || k > kLastMonthIndex)
        return Real6();
    const CreditSchedule& sum = schedules.sum();
    return sum.interest[std::size_t(k)] + sum.repayment[std::size_t(k)];
}

std::int32_t reserveOf(std::int32_t available, Real6 financingCosts) {
    return saturatedInt32(std::int64_t(available) - shownDm(financingCosts));
}

} // namespace domora

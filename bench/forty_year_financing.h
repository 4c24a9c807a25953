#pragma once
// The financing of the benchmarks: six credits of all four kinds, each running about forty
// years from January 1994.

#include <memory>

#include "core/credit/credit_list.h"

namespace domora::bench {

inline CreditList fortyYearFinancing() {
    const MonthDate start = MonthDate::fromMonthYear(1, 1994);
    CreditList credits;

    auto monthly = std::make_unique<MortgageCredit>();
    monthly->loanAmount = 150000;
    monthly->initialRepaymentRate = 30;
    monthly->feesRate = 50;
    monthly->valueDate = start;
    credits.put(1, std::move(monthly));

    auto quarterly = std::make_unique<MortgageCredit>();
    quarterly->loanAmount = 80000;
    quarterly->initialRepaymentRate = 30;
    quarterly->interestPeriod = 3;
    quarterly->repaymentPeriod = 12;
    quarterly->instalmentPeriod = 3;
    quarterly->valueDate = MonthDate::fromMonthYear(4, 1994);
    credits.put(2, std::move(quarterly));

    auto variable = std::make_unique<MortgageCredit>();
    variable->variableRate = 1;
    variable->loanAmount = 60000;
    variable->fixedMonthlyRate = 390;
    for (std::size_t k = 0; k < variable->monthlyRates.size(); ++k)
        variable->monthlyRates[k] = 700 + std::int32_t(k % 24) * 5;
    variable->valueDate = start;
    credits.put(3, std::move(variable));

    auto interim = std::make_unique<BuildingSavingsCredit>();
    interim->contractSum = 100000;
    interim->savedBalance = 20000;
    interim->interimFinancing = 1;
    interim->interimMonths = 120;
    interim->repaymentRate = 250;
    interim->interimRates[1] = 720;
    interim->allotmentDate = MonthDate::fromMonthYear(1, 2004);
    credits.put(4, std::move(interim));

    auto savings = std::make_unique<BuildingSavingsCredit>();
    savings->contractSum = 50000;
    savings->savedBalance = 10000;
    savings->repaymentRate = 180;
    savings->allotmentDate = start;
    credits.put(5, std::move(savings));

    auto life = std::make_unique<LifeInsuranceCredit>();
    life->loanAmount = 70000;
    life->termYears = 40;
    life->insuranceContribution = 150;
    life->valueDate = start;
    credits.put(6, std::move(life));
    return credits;
}

} // namespace domora::bench

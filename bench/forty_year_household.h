#pragma once
// The household and the house of the benchmarks' tax and evaluation figures: two earners with
// children and church tax, a bought house with a rented part, a study and development-area
// modernisation, so that every part of the tax chain has work to do.

#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

namespace domora::bench {

inline PersonRecord fortyYearHousehold() {
    PersonRecord person;
    PersonData& b = person.buyer;
    b.firstName.setText("Thomas");
    b.surname.setText("Berger");
    b.familyStatus = FamilyStatus::MarriedTwoEarners;
    b.salaryMonths = 1300;
    b.monthlySalary = 6500;
    b.childAllowances = 200;
    b.churchTaxRate = 900;
    person.coBuyer.firstName.setText("Sabine");
    person.coBuyer.surname.setText("Berger");
    person.coBuyer.salaryMonths = 1200;
    person.coBuyer.monthlySalary = 2500;
    person.coBuyer.churchTaxRate = 800;
    person.coBuyer.incomeIncrease = 200;
    person.capitalIncome = 15000;
    person.totalExpenses = 36000;
    person.totalEquity = 150000;
    return person;
}

inline PropertyRecord fortyYearHouse() {
    PropertyRecord property;
    property.goal = Goal::Buy;
    property.purchaseDate = MonthDate::fromMonthYear(1, 1994);
    property.completionDate = MonthDate::fromMonthYear(1, 1994);
    property.moveInDate = MonthDate::fromMonthYear(4, 1994);
    property.livingArea = 180;
    property.rentedArea = 60;
    property.studyArea = 15;
    property.monthlyRent = 90000;
    property.rentIncrease = 200;
    property.depreciationMethod = DepreciationMethod::DecliningNew;
    property.priceOrSiteCosts = 650000;
    property.landCost = 150000;
    property.developmentAreaAct = 1;
    property.modernisationCosts = 60000;
    for (std::size_t k = 0; k < kUpkeepRows; ++k)
        property.upkeep[k].total = 300 + 100 * std::int32_t(k);
    property.totalCosts = 720000;
    return property;
}

} // namespace domora::bench

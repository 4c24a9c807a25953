#pragma once
// The pieces of the tax computation of one year. A year index a counts calendar years from
// the financing start year (a = 0). Everything runs in Real6; nothing is cached, each value
// recomputes its chain from the records and the schedules.

#include "core/base/real6.h"
#include "core/evaluations/tax_basis.h"

namespace domora {

// Months of year a after the acquisition (the rent runs from then) and after the move-in.
int MonthsRented(const TaxInputs& in, int a);
int MonthsOccupied(const TaxInputs& in, int a);

// Running costs of the home for the given months of year a, grown by the yearly increase:
// the costs a landlord bears, and with all also those a tenant pays for.
Real6 UpkeepCosts(const TaxInputs& in, int a, int months, bool all);

// Interest of all credits in year a; with fromMoveIn only that of the months from the
// move-in on (nothing before the move-in year).
Real6 InterestOfYear(const TaxInputs& in, int a, bool fromMoveIn);

Real6 PropertyRentIncome(const TaxInputs& in, int a);
Real6 RentalDepreciation(const TaxInputs& in, int a);
Real6 OfficeDepreciation(const TaxInputs& in, int a);
Real6 RentalInterest(const TaxInputs& in, int a);
Real6 RentalUpkeep(const TaxInputs& in, int a);
Real6 OfficeInterest(const TaxInputs& in, int a);
Real6 OfficeUpkeep(const TaxInputs& in, int a);

// Whether the household may claim the home-owner subsidies ("§10e anwendbar").
bool Para10eApplicable(const TaxInputs& in);
// The income limit of acquisitions from 1992 on: true when the income of year a stays below.
bool IncomeLimitTest(const TaxInputs& in, int a);

// "Grundförderung".
Real6 BasicSubsidy(const TaxInputs& in, int a);
// "Zinsabzug"; sets the carry-over of the basis when a is the move-in year.
Real6 InterestDeduction(const TaxInputs& in, int a);
// Interest and credit costs before the move-in, on the part lived in.
Real6 PreOccupancyCosts(const TaxInputs& in, int a);
// "Baukindergeld".
Real6 ChildBuildingAllowance(const TaxInputs& in, int a);

// The household's taxable income of year a as if there were no home; it may be negative.
Real6 TaxableIncomeWithoutHome(const TaxInputs& in, int a);
// The tariff (splitting for married couples) times the church-tax factor.
Real6 IncomeTaxWithChurchTax(const TaxInputs& in, Real6 x);

} // namespace domora

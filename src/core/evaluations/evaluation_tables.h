#pragma once
// What the evaluation windows show, over the whole range they scroll through, as tables for a
// spreadsheet: the windows' "Exportieren..." and the command line's --csv write the same bytes.

#include <vector>

#include "core/base/spreadsheet_csv.h"
#include "core/evaluations/follow_up_financing.h"
#include "core/evaluations/tax_basis.h"

namespace domora {

class FinancingComparison;

// Month indexes 0 to 480, the liquidity window's rows as columns.
SpreadsheetTable liquidityTable(const TaxInputs& in);
// The years the tax advantages window lists (at least its eight rows), both tables side by
// side, evaluated in ascending years as the window does.
SpreadsheetTable taxTable(const TaxInputs& in);
// The comparison's columns as they show, one row per line of the window.
SpreadsheetTable comparisonTable(const FinancingComparison& comparison);
// One row per credit and rate.
SpreadsheetTable followUpTable(const std::vector<FollowUpCredit>& credits);

} // namespace domora

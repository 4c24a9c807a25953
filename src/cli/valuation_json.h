#pragma once
// The valuation and conditions files as JSON: every record an object keyed by its field names,
// numbers as the file stores them, texts UTF-8. Reading JSON: a missing key keeps the field's
// default; a wrong type or range, a text too long for its field or outside Windows-1252, or an
// unknown key is an error given as the path of the key.

#include <string>

#include <nlohmann/json.hpp>

#include "core/conditions/lender_conditions.h"
#include "core/valuation/comparison_objects.h"
#include "core/valuation/regional_prices.h"
#include "core/valuation/valuation_catalog.h"

namespace domora::cli {

using Json = nlohmann::ordered_json;

// {"EFH": [...], "RHH": [...], "ETW": [...], "Grst": [...]}, in the stored order.
Json catalogToJson(const ValuationCatalog& catalog);
// {"byState": LIST, "byCity": LIST}, LIST {"header", "regions": [...]}.
Json regionsToJson(const RegionalPriceTable& table);
// {"header", "regions": [...]}: both lists, each sorted in its order.
std::string regionsFromJson(const Json& json, RegionalPriceTable& table);

// {"apartments", "houses", "plots"}: each {"priceSum", "objects": [...]}.
Json comparisonToJson(const ComparisonLists& lists);

// {"mortgagesByName", "mortgagesByRate", "buildingSocieties", "lifeInsurers"}: each
// {"text", "conditions": [...]}.
Json conditionsToJson(const LenderConditions& conditions);
// {"date", "mortgages", "buildingSocieties", "lifeInsurers"}: the date becomes every list's
// text; the mortgages are listed by lender and by effective rate.
std::string conditionsFromJson(const Json& json, LenderConditions& conditions);

} // namespace domora::cli

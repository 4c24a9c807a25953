#pragma once
// A plan as JSON: {"person": LIST, "property": LIST, "financing": LIST}, each LIST
// {"limit", "delta", "entries": [{"name", "record"}]}. A record is an object keyed by its field
// names (numbers as stored: amounts, rates, flags and dates as the integers the file holds;
// texts as UTF-8; month lists as arrays of 480 numbers). Each record's mapping is its field
// list in plan_json.cpp, used both ways.
//
// Reading JSON: a missing key keeps the record's default, a value of the wrong type or range,
// an array of the wrong length or an unknown key is an error, given as the path of the key.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/credit/credit_list.h"
#include "core/plan/person_record.h"
#include "core/plan/plan_codec.h"
#include "core/plan/property_record.h"

namespace domora::cli {

using Json = nlohmann::ordered_json;

// Each fromJson fills the record over its present values and gives an error text, empty when
// the JSON was good; path names the object in the message.
Json personToJson(const PersonRecord& record);
std::string personFromJson(const Json& json, PersonRecord& record, const std::string& path);

// A property record read from an older file carries "legacy": true; reading ignores it.
Json propertyToJson(const PropertyRecord& record, bool legacy = false);
std::string propertyFromJson(const Json& json, PropertyRecord& record, const std::string& path);

Json mortgageToJson(const MortgageCredit& credit);
std::string mortgageFromJson(const Json& json, MortgageCredit& credit, const std::string& path);
Json buildingSavingsToJson(const BuildingSavingsCredit& credit);
std::string buildingSavingsFromJson(const Json& json, BuildingSavingsCredit& credit,
                                    const std::string& path);
Json lifeInsuranceToJson(const LifeInsuranceCredit& credit);
std::string lifeInsuranceFromJson(const Json& json, LifeInsuranceCredit& credit,
                                  const std::string& path);

// {"total", "slots": six {"kind": 0-3, "credit": the credit's object, or null when empty}}.
Json creditListToJson(const CreditList& list);
std::string creditListFromJson(const Json& json, CreditList& list, const std::string& path);

// Parses the text of a plan's JSON into json, refusing on the way what no plan holds: nesting
// deeper than a plan's, an array longer than a list may be, a key given twice in one object.
// A byte-order mark at the start is skipped. The error text names the key ("person.entries:
// ..."), or says that the text is not JSON; empty when the parse succeeded.
std::string parsePlanJson(std::string_view text, Json& json);

// The three lists; the entries whose record was converted from an older one are marked.
Json planToJson(const DecodedPlan& plan);
// A record whose "entryName" is missing takes the entry's name.
std::string planFromJson(const Json& json, PlanLists& lists);

} // namespace domora::cli

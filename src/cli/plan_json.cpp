#include "cli/plan_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/json_input.h"
#include "core/base/text_1252.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_entry.h"

namespace domora::cli {

namespace {

// ---- the field lists: the one place where each record meets its JSON keys ----
// R is the record or the const record; visit(key, field) is called once per field in order.

template <class R, class V> void expenseRowFields(R& r, V& visit) {
    visit("total", r.total);
    visit("count", r.count);
    visit("amount", r.amount);
}

template <class R, class V> void personDataFields(R& r, V& visit) {
    visit("surname", r.surname);
    visit("firstName", r.firstName);
    visit("street", r.street);
    visit("city", r.city);
    visit("phone", r.phone);
    visit("familyStatus", r.familyStatus);
    visit("socialInsurancePending", r.socialInsurancePending);
    visit("sociallyInsured", r.sociallyInsured);
    visit("section10eApplicable", r.section10eApplicable);
    visit("postcode", r.postcode);
    visit("childAllowances", r.childAllowances);
    visit("salaryMonths", r.salaryMonths);
    visit("monthlySalary", r.monthlySalary);
    visit("yearlySalary", r.yearlySalary);
    visit("pensionRate", r.pensionRate);
    visit("unemploymentRate", r.unemploymentRate);
    visit("healthRate", r.healthRate);
    visit("pensionAmount", r.pensionAmount);
    visit("unemploymentAmount", r.unemploymentAmount);
    visit("healthAmount", r.healthAmount);
    visit("incomeExpenses", r.incomeExpenses);
    visit("specialExpenses", r.specialExpenses);
    visit("limitedSpecialExpenses", r.limitedSpecialExpenses);
    visit("churchTaxRate", r.churchTaxRate);
    visit("incomeIncrease", r.incomeIncrease);
    visit("birthDate", r.birthDate);
}

template <class R, class V> void personFields(R& r, V& visit) {
    visit("entryName", r.entryName);
    visit("buyer", r.buyer);
    visit("coBuyer", r.coBuyer);
    visit("coBuyerPersonalPending", r.coBuyerPersonalPending);
    visit("coBuyerIncomePending", r.coBuyerIncomePending);
    visit("selfEmployedIncome", r.selfEmployedIncome);
    visit("capitalIncome", r.capitalIncome);
    visit("rentalIncome", r.rentalIncome);
    visit("otherIncome", r.otherIncome);
    visit("totalIncome", r.totalIncome);
    visit("expenses", r.expenses);
    visit("totalExpenses", r.totalExpenses);
    visit("livingCostIncrease", r.livingCostIncrease);
    visit("cashNow", r.cashNow);
    visit("cashLater", r.cashLater);
    visit("buildingSavingsBalance", r.buildingSavingsBalance);
    visit("lifeInsuranceValue", r.lifeInsuranceValue);
    visit("landOwned", r.landOwned);
    visit("ownWork", r.ownWork);
    visit("totalEquity", r.totalEquity);
}

template <class R, class V> void propertyFields(R& r, V& visit) {
    visit("entryName", r.entryName);
    visit("street", r.street);
    visit("city", r.city);
    visit("postcode", r.postcode);
    visit("propertyType", r.propertyType);
    visit("depreciationMethod", r.depreciationMethod);
    visit("rentalPlanned", r.rentalPlanned);
    visit("rentalPending", r.rentalPending);
    visit("costsPending", r.costsPending);
    visit("completionDate", r.completionDate);
    visit("moveInDate", r.moveInDate);
    visit("plotArea", r.plotArea);
    visit("livingArea", r.livingArea);
    visit("rentedArea", r.rentedArea);
    visit("studyArea", r.studyArea);
    visit("rentPerSqm", r.rentPerSqm);
    visit("monthlyRent", r.monthlyRent);
    visit("rentIncrease", r.rentIncrease);
    visit("comparisonRentPerSqm", r.comparisonRentPerSqm);
    visit("comparisonRent", r.comparisonRent);
    visit("comparisonRentIncrease", r.comparisonRentIncrease);
    visit("landCost", r.landCost);
    visit("transferTax", r.transferTax);
    visit("brokerFee", r.brokerFee);
    visit("notaryFee", r.notaryFee);
    visit("otherCosts", r.otherCosts);
    visit("materialValue", r.materialValue);
    visit("totalCosts", r.totalCosts);
    visit("lendingValue", r.lendingValue);
    visit("transferTaxRate", r.transferTaxRate);
    visit("brokerRate", r.brokerRate);
    visit("notaryRate", r.notaryRate);
    visit("lendingRate", r.lendingRate);
    visit("upkeep", r.upkeep);
    visit("totalUpkeep", r.totalUpkeep);
    visit("upkeepIncrease", r.upkeepIncrease);
    visit("goal", r.goal);
    visit("priceOrSiteCosts", r.priceOrSiteCosts);
    visit("renovationOrBuildCosts", r.renovationOrBuildCosts);
    visit("purchaseDate", r.purchaseDate);
    visit("developmentAreaAct", r.developmentAreaAct);
    visit("modernisationCosts", r.modernisationCosts);
    visit("specialDepreciation", r.specialDepreciation);
}

template <class R, class V> void mortgageFields(R& r, V& visit) {
    visit("financedAmount", r.financedAmount);
    visit("payoutAmount", r.payoutAmount);
    visit("loanAmount", r.loanAmount);
    visit("nominalRate", r.nominalRate);
    visit("initialRepaymentRate", r.initialRepaymentRate);
    visit("payoutRate", r.payoutRate);
    visit("disagio", r.disagio);
    visit("feesRate", r.feesRate);
    visit("otherCosts", r.otherCosts);
    visit("insurancePremium", r.insurancePremium);
    visit("variableRate", r.variableRate);
    visit("fixedRateMonths", r.fixedRateMonths);
    visit("rateAfterFixed", r.rateAfterFixed);
    visit("repaymentAfterFixed", r.repaymentAfterFixed);
    visit("interestPeriod", r.interestPeriod);
    visit("repaymentPeriod", r.repaymentPeriod);
    visit("instalmentPeriod", r.instalmentPeriod);
    visit("valueDate", r.valueDate);
    visit("effectiveRate", r.effectiveRate);
    visit("trueEffectiveRate", r.trueEffectiveRate);
    visit("fixedMonthlyRate", r.fixedMonthlyRate);
    visit("monthlyRates", r.monthlyRates);
    visit("specialRepayments", r.specialRepayments);
    visit("commitmentInterest", r.commitmentInterest);
    visit("partialPayoutSurcharges", r.partialPayoutSurcharges);
    visit("valuationCosts", r.valuationCosts);
    visit("accountFees", r.accountFees);
    visit("guaranteeFees", r.guaranteeFees);
    visit("notaryFees", r.notaryFees);
}

template <class R, class V> void buildingSavingsFields(R& r, V& visit) {
    visit("financedAmount", r.financedAmount);
    visit("buildingSociety", r.buildingSociety);
    visit("contractNumber", r.contractNumber);
    visit("contractSum", r.contractSum);
    visit("savedBalance", r.savedBalance);
    visit("payoutRate", r.payoutRate);
    visit("disagio", r.disagio);
    visit("feesRate", r.feesRate);
    visit("otherCosts", r.otherCosts);
    visit("minimumSavingsRate", r.minimumSavingsRate);
    visit("interimFinancing", r.interimFinancing);
    visit("interimMonths", r.interimMonths);
    visit("specialRepayments", r.specialRepayments);
    visit("interimRates", r.interimRates);
    visit("loanRate", r.loanRate);
    visit("creditInterestRate", r.creditInterestRate);
    visit("repaymentRate", r.repaymentRate);
    visit("insurancePremium", r.insurancePremium);
    visit("allotmentDate", r.allotmentDate);
    visit("tariff", r.tariff);
}

template <class R, class V> void lifeInsuranceFields(R& r, V& visit) {
    visit("financedAmount", r.financedAmount);
    visit("payoutAmount", r.payoutAmount);
    visit("loanAmount", r.loanAmount);
    visit("nominalRate", r.nominalRate);
    visit("payoutRate", r.payoutRate);
    visit("disagio", r.disagio);
    visit("feesRate", r.feesRate);
    visit("fixedRateMonths", r.fixedRateMonths);
    visit("rateAfterFixed", r.rateAfterFixed);
    visit("instalmentPeriod", r.instalmentPeriod);
    visit("termYears", r.termYears);
    visit("insuranceContribution", r.insuranceContribution);
    visit("valueDate", r.valueDate);
    visit("effectiveRate", r.effectiveRate);
}

// plan > list > entries > entry > record > slots > slot > credit > month list.
constexpr JsonFormat kPlanFormat{"a plan", "plan", 9, kPlanFileMaxBytes};

// ---- the value kinds of the fields ----

template <class T>
concept ByteEnum = std::is_enum_v<T> && std::is_same_v<std::underlying_type_t<T>, std::uint8_t>;

Json toJson(std::int32_t v) {
    return v;
}
Json toJson(PackedInt32 v) {
    return v.value();
}
Json toJson(std::uint8_t v) {
    return v;
}
template <ByteEnum E> Json toJson(E v) {
    return static_cast<std::uint8_t>(v);
}
Json toJson(MonthDate v) {
    return v.raw;
}
Json toJson(const String255& s) {
    return s.text();
}
Json toJson(const MonthList& list) {
    return Json(list);
}
Json toJson(const PersonData& p);
template <class Row, std::size_t N> Json toJson(const std::array<Row, N>& rows);

bool fromJson(const Json& j, std::int32_t& out, Reading r);
bool fromJson(const Json& j, PackedInt32& out, Reading r);
bool fromJson(const Json& j, std::uint8_t& out, Reading r);
template <ByteEnum E> bool fromJson(const Json& j, E& out, Reading r);
bool fromJson(const Json& j, MonthDate& out, Reading r);
bool fromJson(const Json& j, String255& out, Reading r);
bool fromJson(const Json& j, MonthList& out, Reading r);
bool fromJson(const Json& j, PersonData& out, Reading r);
template <class Row, std::size_t N>
bool fromJson(const Json& j, std::array<Row, N>& rows, Reading r);

// ---- objects from field lists ----

const auto kToJson = [](const auto& field) { return toJson(field); };
const auto kFromJson = [](const Json& j, auto& field, Reading r) { return fromJson(j, field, r); };

template <class T, class Fields> Json jsonOf(const T& value, Fields fields) {
    return objectOf(value, fields, kToJson);
}

template <class T, class Fields>
bool readRecord(const Json& j, T& value, Fields fields, Reading r,
                std::initializer_list<std::string_view> extra = {}) {
    return readObject(j, value, fields, kFromJson, r, extra);
}

const auto kPersonData = [](auto& p, auto& v) { personDataFields(p, v); };
const auto kRow = [](auto& row, auto& v) { expenseRowFields(row, v); };

Json toJson(const PersonData& p) {
    return jsonOf(p, kPersonData);
}

template <class Row, std::size_t N> Json toJson(const std::array<Row, N>& rows) {
    Json j = Json::array();
    for (const Row& row : rows)
        j.push_back(jsonOf(row, kRow));
    return j;
}

bool fromJson(const Json& j, std::int32_t& out, Reading r) {
    return readInteger(j, out, r);
}

bool fromJson(const Json& j, PackedInt32& out, Reading r) {
    std::int32_t v = 0;
    if (!fromJson(j, v, r))
        return false;
    out = v;
    return true;
}

bool fromJson(const Json& j, std::uint8_t& out, Reading r) {
    return readInteger(j, out, r);
}

template <ByteEnum E> bool fromJson(const Json& j, E& out, Reading r) {
    std::uint8_t v = 0;
    if (!fromJson(j, v, r))
        return false;
    out = static_cast<E>(v);
    return true;
}

bool fromJson(const Json& j, MonthDate& out, Reading r) {
    // Dates lie unaligned in the record blocks: no reference to the raw field.
    std::int32_t raw = 0;
    if (!fromJson(j, raw, r))
        return false;
    out = MonthDate(raw);
    return true;
}

bool fromJson(const Json& j, String255& out, Reading r) {
    std::string bytes;
    if (!readText(j, 255, bytes, r))
        return false;
    out.setBytes(bytes);
    return true;
}

bool fromJson(const Json& j, MonthList& out, Reading r) {
    if (!j.is_array() || j.size() != out.size())
        return r.fail("expected an array of " + std::to_string(out.size()) + " integers");
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!fromJson(j[i], out[i], Reading{r.path + "[" + std::to_string(i) + "]", r.error}))
            return false;
    return true;
}

bool fromJson(const Json& j, PersonData& out, Reading r) {
    return readRecord(j, out, kPersonData, r);
}

template <class Row, std::size_t N>
bool fromJson(const Json& j, std::array<Row, N>& rows, Reading r) {
    if (!j.is_array() || j.size() != N)
        return r.fail("expected an array of " + std::to_string(N) + " objects");
    for (std::size_t i = 0; i < N; ++i)
        if (!readRecord(j[i], rows[i], kRow,
                        Reading{r.path + "[" + std::to_string(i) + "]", r.error}))
            return false;
    return true;
}

// ---- entries and lists ----

constexpr std::array<const char*, kAreaCount> kAreaKeys = {"person", "property", "financing"};

Json recordToJson(const OwnedRecord& record, bool legacy) {
    return std::visit(
        [legacy](const auto& r) -> Json {
            using R = typename std::decay_t<decltype(r)>::element_type;
            if (!r)
                return nullptr;
            if constexpr (std::is_same_v<R, PersonRecord>)
                return personToJson(*r);
            else if constexpr (std::is_same_v<R, PropertyRecord>)
                return propertyToJson(*r, legacy);
            else
                return creditListToJson(*r);
        },
        record);
}

template <class R, class FromJson>
std::string recordOf(const Json* j, const std::string& entryName, OwnedRecord& out,
                     FromJson fromJson, const std::string& path) {
    auto record = std::make_unique<R>();
    if constexpr (!std::is_same_v<R, CreditList>)
        record->entryName.setText(entryName);
    if (j) {
        if (std::string error = fromJson(*j, *record, path); !error.empty())
            return error;
    }
    out = std::move(record);
    return {};
}

std::string entryFromJson(const Json& j, std::size_t area, EntryList& list,
                          const std::string& path) {
    std::string error;
    Reading r{path, error};
    if (!j.is_object()) {
        r.fail("expected an object");
        return error;
    }
    std::string name;
    if (const auto it = j.find("name"); it != j.end()) {
        std::string bytes;
        if (!readText(*it, 255, bytes, Reading{path + ".name", error}))
            return error;
        name = it->get<std::string>();
    }
    for (const auto& item : j.items())
        if (item.key() != "name" && item.key() != "record")
            return path + ": unknown key \"" + item.key() + "\"";
    const auto it = j.find("record");
    const Json* record = it != j.end() ? &*it : nullptr;
    const std::string recordPath = path + ".record";
    OwnedRecord owned;
    switch (area) {
    case 0:
        error = recordOf<PersonRecord>(record, name, owned, personFromJson, recordPath);
        break;
    case 1:
        error = recordOf<PropertyRecord>(record, name, owned, propertyFromJson, recordPath);
        break;
    default:
        error = recordOf<CreditList>(record, name, owned, creditListFromJson, recordPath);
        break;
    }
    if (!error.empty())
        return error;
    auto entry = std::make_unique<PlanEntry>();
    entry->name = std::move(name);
    entry->record = std::move(owned);
    list.add(std::move(entry));
    return {};
}

std::string listFromJson(const Json& j, std::size_t area, EntryList& out, const std::string& path) {
    std::string error;
    if (!j.is_object())
        return path + ": expected an object";
    // Both are 16-bit numbers in the file.
    std::int64_t limit = EntryList::kDefaultLimit;
    std::int64_t delta = EntryList::kDefaultDelta;
    constexpr std::int64_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int16_t>::max();
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const Reading r{path + "." + key, error};
        if (key == "limit")
            integerIn(item.value(), kLow, kHigh, limit, r);
        else if (key == "delta")
            integerIn(item.value(), kLow, kHigh, delta, r);
        else if (key != "entries")
            return path + ": unknown key \"" + key + "\"";
        if (!error.empty())
            return error;
    }
    EntryList list(static_cast<int>(limit), static_cast<int>(delta));
    if (const auto it = j.find("entries"); it != j.end()) {
        if (!it->is_array())
            return path + ".entries: expected an array";
        for (std::size_t i = 0; i < it->size(); ++i)
            if (std::string e = entryFromJson((*it)[i], area, list,
                                              path + ".entries[" + std::to_string(i) + "]");
                !e.empty())
                return e;
    }
    out = std::move(list);
    return {};
}

} // namespace

Json personToJson(const PersonRecord& record) {
    return jsonOf(record, [](auto& r, auto& v) { personFields(r, v); });
}

std::string personFromJson(const Json& json, PersonRecord& record, const std::string& path) {
    std::string error;
    readRecord(
        json, record, [](auto& r, auto& v) { personFields(r, v); }, Reading{path, error});
    return error;
}

Json propertyToJson(const PropertyRecord& record, bool legacy) {
    Json j = Json::object();
    if (legacy)
        j["legacy"] = true;
    j.update(jsonOf(record, [](auto& p, auto& v) { propertyFields(p, v); }));
    return j;
}

std::string propertyFromJson(const Json& json, PropertyRecord& record, const std::string& path) {
    std::string error;
    Reading r{path, error};
    if (!readRecord(json, record, [](auto& p, auto& v) { propertyFields(p, v); }, r, {"legacy"}))
        return error;
    // Informational: the record is written in its present form.
    if (const auto it = json.find("legacy"); it != json.end() && !it->is_boolean())
        r.fail("\"legacy\" must be true or false");
    return error;
}

Json mortgageToJson(const MortgageCredit& credit) {
    return jsonOf(credit, [](auto& c, auto& v) { mortgageFields(c, v); });
}

std::string mortgageFromJson(const Json& json, MortgageCredit& credit, const std::string& path) {
    std::string error;
    readRecord(
        json, credit, [](auto& c, auto& v) { mortgageFields(c, v); }, Reading{path, error});
    return error;
}

Json buildingSavingsToJson(const BuildingSavingsCredit& credit) {
    return jsonOf(credit, [](auto& c, auto& v) { buildingSavingsFields(c, v); });
}

std::string buildingSavingsFromJson(const Json& json, BuildingSavingsCredit& credit,
                                    const std::string& path) {
    std::string error;
    readRecord(
        json, credit, [](auto& c, auto& v) { buildingSavingsFields(c, v); }, Reading{path, error});
    return error;
}

Json lifeInsuranceToJson(const LifeInsuranceCredit& credit) {
    return jsonOf(credit, [](auto& c, auto& v) { lifeInsuranceFields(c, v); });
}

std::string lifeInsuranceFromJson(const Json& json, LifeInsuranceCredit& credit,
                                  const std::string& path) {
    std::string error;
    readRecord(
        json, credit, [](auto& c, auto& v) { lifeInsuranceFields(c, v); }, Reading{path, error});
    return error;
}

Json creditListToJson(const CreditList& list) {
    Json slots = Json::array();
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        Json credit = nullptr;
        if (const auto* m = list.creditAt<MortgageCredit>(slot))
            credit = mortgageToJson(*m);
        else if (const auto* b = list.creditAt<BuildingSavingsCredit>(slot))
            credit = buildingSavingsToJson(*b);
        else if (const auto* l = list.creditAt<LifeInsuranceCredit>(slot))
            credit = lifeInsuranceToJson(*l);
        slots.push_back(Json{{"kind", static_cast<int>(list.kind(slot))}, {"credit", credit}});
    }
    return Json{{"total", list.total}, {"slots", std::move(slots)}};
}

namespace {

template <Credit C, class FromJson>
std::string putCredit(CreditList& list, int slot, const Json* j, FromJson fromJson,
                      const std::string& path) {
    auto credit = std::make_unique<C>();
    if (j)
        if (std::string error = fromJson(*j, *credit, path); !error.empty())
            return error;
    list.put(slot, std::move(credit));
    return {};
}

std::string slotFromJson(const Json& j, CreditList& list, int slot, const std::string& path) {
    std::string error;
    if (!j.is_object())
        return path + ": expected an object";
    std::uint8_t kind = 0;
    const Json* credit = nullptr;
    for (const auto& item : j.items()) {
        if (item.key() == "kind")
            fromJson(item.value(), kind, Reading{path + ".kind", error});
        else if (item.key() == "credit")
            credit = item.value().is_null() ? nullptr : &item.value();
        else
            return path + ": unknown key \"" + item.key() + "\"";
        if (!error.empty())
            return error;
    }
    const std::string creditPath = path + ".credit";
    switch (static_cast<CreditKind>(kind)) {
    case CreditKind::Empty:
        if (credit)
            return creditPath + ": an empty slot (kind 0) holds no credit";
        return {};
    case CreditKind::Mortgage:
        return putCredit<MortgageCredit>(list, slot, credit, mortgageFromJson, creditPath);
    case CreditKind::BuildingSavings:
        return putCredit<BuildingSavingsCredit>(list, slot, credit, buildingSavingsFromJson,
                                                creditPath);
    case CreditKind::LifeInsurance:
        return putCredit<LifeInsuranceCredit>(list, slot, credit, lifeInsuranceFromJson,
                                              creditPath);
    }
    return path + ".kind: expected 0 (empty), 1 (mortgage), 2 (building society) or 3 (life "
                  "insurance)";
}

} // namespace

std::string creditListFromJson(const Json& json, CreditList& list, const std::string& path) {
    std::string error;
    if (!json.is_object())
        return path + ": expected an object";
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key == "total") {
            if (!fromJson(item.value(), list.total, Reading{path + ".total", error}))
                return error;
        } else if (key == "slots") {
            const Json& slots = item.value();
            if (!slots.is_array() || slots.size() != CreditList::kSlotCount)
                return path + ".slots: expected an array of 6 objects";
            for (int slot = 1; slot <= CreditList::kSlotCount; ++slot)
                if (std::string e =
                        slotFromJson(slots[static_cast<std::size_t>(slot - 1)], list, slot,
                                     path + ".slots[" + std::to_string(slot - 1) + "]");
                    !e.empty())
                    return e;
        } else {
            return path + ": unknown key \"" + key + "\"";
        }
    }
    return {};
}

Json planToJson(const DecodedPlan& plan) {
    Json j = Json::object();
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const EntryList& list = plan.lists[area];
        Json entries = Json::array();
        for (int i = 0; i < list.count(); ++i) {
            const bool legacy = area == areaIndex(DataArea::Property) &&
                                std::find(plan.legacyEntries.begin(), plan.legacyEntries.end(),
                                          i) != plan.legacyEntries.end();
            entries.push_back(Json{{"name", list.at(i)->name},
                                   {"record", recordToJson(list.at(i)->record, legacy)}});
        }
        j[kAreaKeys[area]] =
            Json{{"limit", list.limit()}, {"delta", list.delta()}, {"entries", std::move(entries)}};
    }
    return j;
}

std::string parsePlanJson(std::string_view text, Json& json) {
    return parseCheckedJson(text, kPlanFormat, json);
}

std::string planFromJson(const Json& json, PlanLists& lists) {
    if (!json.is_object())
        return "plan: expected an object with \"person\", \"property\" and \"financing\"";
    for (const auto& item : json.items())
        if (std::find_if(kAreaKeys.begin(), kAreaKeys.end(),
                         [&](const char* k) { return item.key() == k; }) == kAreaKeys.end())
            return "plan: unknown key \"" + item.key() + "\"";
    PlanLists read;
    for (std::size_t area = 0; area < kAreaCount; ++area)
        if (const auto it = json.find(kAreaKeys[area]); it != json.end())
            if (std::string error = listFromJson(*it, area, read[area], kAreaKeys[area]);
                !error.empty())
                return error;
    lists = std::move(read);
    return {};
}

} // namespace domora::cli

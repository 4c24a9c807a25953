#include "cli/valuation_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "cli/json_input.h"
#include "core/base/text_1252.h"

namespace domora::cli {

namespace {

// ---- field lists, used both ways ----

template <class R, class V> void objectFields(R& r, V& visit) {
    visit("quality", r.quality);
    visit("plotArea", r.plotArea);
    visit("livingArea", r.livingArea);
    visit("yearBuilt", r.yearBuilt);
    visit("price", r.price);
    visit("pricePerSqm", r.pricePerSqm);
    visit("remark", r.remark);
}

template <class R, class V> void regionFields(R& r, V& visit) {
    visit("city", r.city);
    visit("state", r.state);
    visit("prices", r.prices);
}

template <class R, class V> void comparisonFields(R& r, V& visit) {
    visit("kind", r.kind);
    visit("category", r.category);
    visit("plotArea", r.plotArea);
    visit("livingArea", r.livingArea);
    visit("garages", r.garages);
    visit("price", r.price);
    visit("pricePerSqm", r.pricePerSqm);
    visit("remark", r.remark);
}

template <class R, class V> void mortgageFields(R& r, V& visit) {
    visit("lender", r.lender);
    visit("fixedYears", r.fixedYears);
    visit("payoutRate", r.payoutRate);
    visit("nominalRate", r.nominalRate);
    visit("effectiveRate", r.effectiveRate);
    visit("feesRate", r.feesRate);
    visit("feesAmount", r.feesAmount);
    visit("instalmentsPerYear", r.instalmentsPerYear);
    visit("settlementsPerYear", r.settlementsPerYear);
}

template <class R, class V> void societyFields(R& r, V& visit) {
    visit("society", r.society);
    visit("tariff", r.tariff);
    visit("minimumSavingsRate", r.minimumSavingsRate);
    visit("repaymentRate", r.repaymentRate);
    visit("feesRate", r.feesRate);
    visit("creditInterestRate", r.creditInterestRate);
    visit("loanRate", r.loanRate);
}

template <class R, class V> void insurerFields(R& r, V& visit) {
    visit("insurer", r.insurer);
    visit("fixedYears", r.fixedYears);
    visit("termYears", r.termYears);
    visit("payoutRate", r.payoutRate);
    visit("nominalRate", r.nominalRate);
    visit("effectiveRate", r.effectiveRate);
    visit("loanFeesRate", r.loanFeesRate);
    visit("unused", r.unused);
    visit("instalmentsPerYear", r.instalmentsPerYear);
}

// ---- values ----

template <class I> Json toJson(I v) requires std::is_integral_v<I> {
    return v;
}
template <std::size_t N> Json toJson(const FixedString<N>& s) {
    return s.text();
}
template <std::size_t N> Json toJson(const std::array<std::int32_t, N>& a) {
    return Json(a);
}

template <std::integral I> bool fromJson(const Json& j, I& out, Reading r) {
    return readInteger(j, out, r);
}

template <std::size_t N> bool fromJson(const Json& j, FixedString<N>& out, Reading r) {
    std::string bytes;
    if (!readText(j, N, bytes, r))
        return false;
    out.setBytes(bytes);
    return true;
}

template <std::size_t N>
bool fromJson(const Json& j, std::array<std::int32_t, N>& out, Reading r) {
    if (!j.is_array() || j.size() != N)
        return r.fail("expected an array of " + std::to_string(N) + " integers");
    for (std::size_t i = 0; i < N; ++i)
        if (!fromJson(j[i], out[i], r.at(i)))
            return false;
    return true;
}

// ---- objects ----

const auto kToJson = [](const auto& field) { return toJson(field); };
const auto kFromJson = [](const Json& j, auto& field, Reading r) { return fromJson(j, field, r); };

template <class T, class Fields> Json arrayOf(const std::vector<T>& items, Fields fields) {
    Json a = Json::array();
    for (const T& item : items)
        a.push_back(objectOf(item, fields, kToJson));
    return a;
}

template <class T, class Fields>
bool readArray(const Json& j, std::vector<T>& out, Fields fields, Reading r) {
    if (!j.is_array())
        return r.fail("expected an array");
    if (j.size() > kMaxJsonArrayLength)
        return r.fail("more than " + std::to_string(kMaxJsonArrayLength) + " elements");
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item;
        if (!readObject(j[i], item, fields, kFromJson, r.at(i)))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

const auto kObject = [](auto& o, auto& v) { objectFields(o, v); };
const auto kRegion = [](auto& o, auto& v) { regionFields(o, v); };
const auto kComparison = [](auto& o, auto& v) { comparisonFields(o, v); };
const auto kMortgage = [](auto& o, auto& v) { mortgageFields(o, v); };
const auto kSociety = [](auto& o, auto& v) { societyFields(o, v); };
const auto kInsurer = [](auto& o, auto& v) { insurerFields(o, v); };

constexpr const char* kCatalogKeys[] = {"EFH", "RHH", "ETW", "Grst"};

template <class T, class Fields> Json conditionsListToJson(const ConditionsList<T>& l, Fields f) {
    return Json{{"text", l.text.text()}, {"conditions", arrayOf(l.conditions.items, f)}};
}

Json regionListToJson(const RegionalPriceList& l) {
    return Json{{"header", l.header.text()}, {"regions", arrayOf(l.regions.items, kRegion)}};
}

} // namespace

Json catalogToJson(const ValuationCatalog& catalog) {
    Json j = Json::object();
    for (std::size_t i = 0; i < catalog.lists.size(); ++i)
        j[kCatalogKeys[i]] = arrayOf(catalog.lists[i].items, kObject);
    return j;
}

Json regionsToJson(const RegionalPriceTable& table) {
    return Json{{"byState", regionListToJson(table.byState)},
                {"byCity", regionListToJson(table.byCity)}};
}

std::string regionsFromJson(const Json& json, RegionalPriceTable& table) {
    std::string error;
    Reading r{"", error};
    if (!json.is_object()) {
        r.fail("expected an object");
        return error;
    }
    String255 header;
    std::vector<RegionalPriceRecord> regions;
    if (const auto it = json.find("header"); it != json.end())
        fromJson(*it, header, Reading{"header", error});
    if (const auto it = json.find("regions"); error.empty() && it != json.end())
        readArray(*it, regions, kRegion, Reading{"regions", error});
    if (error.empty())
        onlyKnownKeys(json, {"header", "regions"}, Reading{"(top)", error});
    if (!error.empty())
        return error;
    table = {};
    table.byState.header = header;
    table.byCity.header = header;
    for (const RegionalPriceRecord& region : regions) {
        table.byState.insert(region);
        table.byCity.insert(region);
    }
    return {};
}

Json comparisonToJson(const ComparisonLists& lists) {
    constexpr const char* keys[] = {"apartments", "houses", "plots"};
    Json j = Json::object();
    for (std::size_t i = 0; i < lists.lists.size(); ++i)
        j[keys[i]] = Json{{"priceSum", lists.lists[i].priceSum},
                          {"objects", arrayOf(lists.lists[i].objects.items, kComparison)}};
    return j;
}

Json conditionsToJson(const LenderConditions& c) {
    return Json{{"mortgagesByName", conditionsListToJson(c.mortgagesByName, kMortgage)},
                {"mortgagesByRate", conditionsListToJson(c.mortgagesByRate, kMortgage)},
                {"buildingSocieties", conditionsListToJson(c.buildingSocieties, kSociety)},
                {"lifeInsurers", conditionsListToJson(c.lifeInsurers, kInsurer)}};
}

std::string conditionsFromJson(const Json& json, LenderConditions& out) {
    std::string error;
    if (!json.is_object())
        return "(top): expected an object";
    LenderConditions c;
    String255 date;
    std::vector<MortgageCondition> mortgages;
    std::vector<BuildingSocietyCondition> societies;
    std::vector<LifeInsuranceCondition> insurers;
    if (const auto it = json.find("date"); it != json.end())
        fromJson(*it, date, Reading{"date", error});
    if (const auto it = json.find("mortgages"); error.empty() && it != json.end())
        readArray(*it, mortgages, kMortgage, Reading{"mortgages", error});
    if (const auto it = json.find("buildingSocieties"); error.empty() && it != json.end())
        readArray(*it, societies, kSociety, Reading{"buildingSocieties", error});
    if (const auto it = json.find("lifeInsurers"); error.empty() && it != json.end())
        readArray(*it, insurers, kInsurer, Reading{"lifeInsurers", error});
    if (error.empty())
        onlyKnownKeys(json, {"date", "mortgages", "buildingSocieties", "lifeInsurers"},
                      Reading{"(top)", error});
    if (!error.empty())
        return error;
    for (auto* text : {&c.mortgagesByName.text, &c.mortgagesByRate.text,
                       &c.buildingSocieties.text, &c.lifeInsurers.text})
        *text = date;
    std::vector<MortgageCondition> byName = mortgages, byRate = mortgages;
    std::stable_sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) {
        return regionSortKey(a.lender.bytes()) < regionSortKey(b.lender.bytes());
    });
    std::stable_sort(byRate.begin(), byRate.end(),
                     [](const auto& a, const auto& b) { return a.effectiveRate < b.effectiveRate; });
    c.mortgagesByName.conditions.items = std::move(byName);
    c.mortgagesByRate.conditions.items = std::move(byRate);
    c.buildingSocieties.conditions.items = std::move(societies);
    c.lifeInsurers.conditions.items = std::move(insurers);
    for (auto* limit : {&c.mortgagesByName.conditions.limit, &c.mortgagesByRate.conditions.limit,
                        &c.buildingSocieties.conditions.limit, &c.lifeInsurers.conditions.limit})
        *limit = 0; // the writer makes it the count
    out = std::move(c);
    return {};
}

} // namespace domora::cli

#include "cli/valuation_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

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

struct Reading {
    std::string path;
    std::string& error;
    bool fail(std::string_view what) {
        if (error.empty())
            error = path + ": " + std::string(what);
        return false;
    }
};

template <class I> Json toJson(I v) requires std::is_integral_v<I> {
    return v;
}
template <std::size_t N> Json toJson(const FixedString<N>& s) {
    return s.text();
}
template <std::size_t N> Json toJson(const std::array<std::int32_t, N>& a) {
    return Json(a);
}

template <class I> bool fromJson(const Json& j, I& out, Reading r) requires std::is_integral_v<I> {
    const std::int64_t low = std::numeric_limits<I>::min(), high = std::numeric_limits<I>::max();
    const std::string range = "expected an integer from " + std::to_string(low) + " to " +
                              std::to_string(high);
    if (!j.is_number_integer())
        return r.fail("expected an integer");
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        return r.fail(range);
    const auto v = j.get<std::int64_t>();
    if (v < low || v > high)
        return r.fail(range);
    out = static_cast<I>(v);
    return true;
}

template <std::size_t N> bool fromJson(const Json& j, FixedString<N>& out, Reading r) {
    if (!j.is_string())
        return r.fail("expected a text");
    const auto text = j.get<std::string>();
    const std::string bytes = cp1252FromUtf8(text);
    if (utf8From1252(bytes) != text)
        return r.fail("a text in Windows-1252 expected");
    if (bytes.size() > N)
        return r.fail("a text of at most " + std::to_string(N) + " characters expected");
    out.setBytes(bytes);
    return true;
}

template <std::size_t N>
bool fromJson(const Json& j, std::array<std::int32_t, N>& out, Reading r) {
    if (!j.is_array() || j.size() != N)
        return r.fail("expected an array of " + std::to_string(N) + " integers");
    for (std::size_t i = 0; i < N; ++i)
        if (!fromJson(j[i], out[i], Reading{r.path + "[" + std::to_string(i) + "]", r.error}))
            return false;
    return true;
}

// ---- objects ----

struct Writer {
    Json& out;
    template <class T> void operator()(const char* key, const T& field) { out[key] = toJson(field); }
};

struct Reader {
    const Json& in;
    const std::string& path;
    std::string& error;
    std::vector<std::string_view> known;
    template <class T> void operator()(const char* key, T& field) {
        known.emplace_back(key);
        if (!error.empty())
            return;
        if (const auto it = in.find(key); it != in.end())
            fromJson(*it, field, Reading{path + "." + key, error});
    }
};

template <class T, class Fields> Json objectOf(const T& value, Fields fields) {
    Json j = Json::object();
    Writer w{j};
    fields(value, w);
    return j;
}

bool onlyKnownKeys(const Json& j, const std::vector<std::string_view>& known, Reading r) {
    for (const auto& item : j.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            return r.fail("unknown key \"" + item.key() + "\"");
    return true;
}

template <class T, class Fields> bool readObject(const Json& j, T& value, Fields fields, Reading r) {
    if (!j.is_object())
        return r.fail("expected an object");
    Reader reader{j, r.path, r.error, {}};
    fields(value, reader);
    return r.error.empty() && onlyKnownKeys(j, reader.known, r);
}

template <class T, class Fields> Json arrayOf(const std::vector<T>& items, Fields fields) {
    Json a = Json::array();
    for (const T& item : items)
        a.push_back(objectOf(item, fields));
    return a;
}

template <class T, class Fields>
bool readArray(const Json& j, std::vector<T>& out, Fields fields, Reading r) {
    if (!j.is_array())
        return r.fail("expected an array");
    if (j.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        return r.fail("too many entries");
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item;
        if (!readObject(j[i], item, fields, Reading{r.path + "[" + std::to_string(i) + "]", r.error}))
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

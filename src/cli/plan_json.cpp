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

#include "core/base/text_1252.h"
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

// ---- parsing: the bounds of the format, checked while the text is read ----

// plan > list > entries > entry > record > slots > slot > credit > month list.
constexpr std::size_t kMaxDepth = 9;
// No array of a plan is longer than a list can be.
constexpr std::size_t kMaxArrayLength = std::numeric_limits<std::int16_t>::max();

class PlanSax {
public:
    explicit PlanSax(Json& result) : dom_(result, false) {}

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return value() && dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(true) && dom_.start_object(n); }
    bool start_array(std::size_t n) { return open(false) && dom_.start_array(n); }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool key(Json::string_t& k) {
        Frame& f = frames_.back();
        if (!f.keys.insert(k).second)
            return fail(pathTo(k) + ": given twice");
        f.key = k;
        return dom_.key(k);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        if (error.empty())
            error = "not valid JSON";
        return false;
    }

    std::string error;

private:
    struct Frame {
        bool object = false;
        std::size_t elements = 0;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    bool fail(std::string text) {
        error = std::move(text);
        return false;
    }
    // The path of the value being read; `key` is a key of the innermost object not yet taken.
    std::string pathTo(std::string_view key = {}) const {
        std::string path;
        for (std::size_t i = 1; i < frames_.size(); ++i) {
            const Frame& outer = frames_[i - 1];
            if (outer.object)
                path += (path.empty() ? "" : ".") + outer.key;
            else
                path += "[" + std::to_string(outer.elements - 1) + "]";
        }
        if (!key.empty())
            path += (path.empty() ? "" : ".") + std::string(key);
        return path.empty() ? "plan" : path;
    }
    // Counts a value in the array it stands in.
    bool value() {
        if (frames_.empty() || frames_.back().object)
            return true;
        if (++frames_.back().elements > kMaxArrayLength)
            return fail(pathTo() + ": more than " + std::to_string(kMaxArrayLength) + " elements");
        return true;
    }
    bool open(bool object) {
        if (!value())
            return false;
        if (frames_.size() >= kMaxDepth) {
            frames_.push_back({});
            return fail(pathTo() + ": nested deeper than a plan can be");
        }
        frames_.push_back(Frame{object, 0, {}, {}});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Frame> frames_;
};

// ---- the value kinds of the fields ----

template <class T>
concept ByteEnum = std::is_enum_v<T> && std::is_same_v<std::underlying_type_t<T>, std::uint8_t>;

// A reader of one JSON value into a field, with the path of its key for messages.
struct Reading {
    std::string path;
    std::string& error;

    bool fail(std::string_view what) {
        if (error.empty())
            error = path + ": " + std::string(what);
        return false;
    }
};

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

struct Writer {
    Json& out;
    template <class T> void operator()(const char* key, const T& field) {
        out[key] = toJson(field);
    }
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

// Every key of the object must be a field (or one of the extra keys, which the caller reads).
template <class T, class Fields>
bool readObject(const Json& j, T& value, Fields fields, Reading r,
                std::initializer_list<std::string_view> extra = {}) {
    if (!j.is_object())
        return r.fail("expected an object");
    Reader reader{j, r.path, r.error, {}};
    fields(value, reader);
    if (!r.error.empty())
        return false;
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const auto isKey = [&](std::string_view k) { return k == key; };
        if (std::none_of(reader.known.begin(), reader.known.end(), isKey) &&
            std::none_of(extra.begin(), extra.end(), isKey))
            return r.fail("unknown key \"" + key + "\"");
    }
    return true;
}

const auto kPersonData = [](auto& p, auto& v) { personDataFields(p, v); };
const auto kRow = [](auto& row, auto& v) { expenseRowFields(row, v); };

Json toJson(const PersonData& p) {
    return objectOf(p, kPersonData);
}

template <class Row, std::size_t N> Json toJson(const std::array<Row, N>& rows) {
    Json j = Json::array();
    for (const Row& row : rows)
        j.push_back(objectOf(row, kRow));
    return j;
}

bool integerIn(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out, Reading r) {
    if (!j.is_number_integer())
        return r.fail("expected an integer");
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high))
            return r.fail("expected an integer from " + std::to_string(low) + " to " +
                          std::to_string(high));
        out = static_cast<std::int64_t>(u);
        return true;
    }
    out = j.get<std::int64_t>();
    if (out < low || out > high)
        return r.fail("expected an integer from " + std::to_string(low) + " to " +
                      std::to_string(high));
    return true;
}

bool fromJson(const Json& j, std::int32_t& out, Reading r) {
    std::int64_t v = 0;
    if (!integerIn(j, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), v, r))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool fromJson(const Json& j, PackedInt32& out, Reading r) {
    std::int32_t v = 0;
    if (!fromJson(j, v, r))
        return false;
    out = v;
    return true;
}

bool fromJson(const Json& j, std::uint8_t& out, Reading r) {
    std::int64_t v = 0;
    if (!integerIn(j, 0, 255, v, r))
        return false;
    out = static_cast<std::uint8_t>(v);
    return true;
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

// A text of at most N Windows-1252 characters.
template <std::size_t N> bool textFromJson(const Json& j, std::string& bytes, Reading r) {
    if (!j.is_string())
        return r.fail("expected a string");
    const auto& text = j.get_ref<const std::string&>();
    bytes = cp1252FromUtf8(text);
    if (utf8From1252(bytes) != text)
        return r.fail("has characters outside Windows-1252");
    if (bytes.size() > N)
        return r.fail("is longer than " + std::to_string(N) + " characters");
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return r.fail("holds a control character");
    return true;
}

bool fromJson(const Json& j, String255& out, Reading r) {
    std::string bytes;
    if (!textFromJson<255>(j, bytes, r))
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
    return readObject(j, out, kPersonData, r);
}

template <class Row, std::size_t N>
bool fromJson(const Json& j, std::array<Row, N>& rows, Reading r) {
    if (!j.is_array() || j.size() != N)
        return r.fail("expected an array of " + std::to_string(N) + " objects");
    for (std::size_t i = 0; i < N; ++i)
        if (!readObject(j[i], rows[i], kRow,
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
        if (!textFromJson<255>(*it, bytes, Reading{path + ".name", error}))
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
    return objectOf(record, [](auto& r, auto& v) { personFields(r, v); });
}

std::string personFromJson(const Json& json, PersonRecord& record, const std::string& path) {
    std::string error;
    readObject(
        json, record, [](auto& r, auto& v) { personFields(r, v); }, Reading{path, error});
    return error;
}

Json propertyToJson(const PropertyRecord& record, bool legacy) {
    Json j = Json::object();
    if (legacy)
        j["legacy"] = true;
    Writer w{j};
    propertyFields(record, w);
    return j;
}

std::string propertyFromJson(const Json& json, PropertyRecord& record, const std::string& path) {
    std::string error;
    Reading r{path, error};
    if (!readObject(json, record, [](auto& p, auto& v) { propertyFields(p, v); }, r, {"legacy"}))
        return error;
    // Informational: the record is written in its present form.
    if (const auto it = json.find("legacy"); it != json.end() && !it->is_boolean())
        r.fail("\"legacy\" must be true or false");
    return error;
}

Json mortgageToJson(const MortgageCredit& credit) {
    return objectOf(credit, [](auto& c, auto& v) { mortgageFields(c, v); });
}

std::string mortgageFromJson(const Json& json, MortgageCredit& credit, const std::string& path) {
    std::string error;
    readObject(
        json, credit, [](auto& c, auto& v) { mortgageFields(c, v); }, Reading{path, error});
    return error;
}

Json buildingSavingsToJson(const BuildingSavingsCredit& credit) {
    return objectOf(credit, [](auto& c, auto& v) { buildingSavingsFields(c, v); });
}

std::string buildingSavingsFromJson(const Json& json, BuildingSavingsCredit& credit,
                                    const std::string& path) {
    std::string error;
    readObject(
        json, credit, [](auto& c, auto& v) { buildingSavingsFields(c, v); }, Reading{path, error});
    return error;
}

Json lifeInsuranceToJson(const LifeInsuranceCredit& credit) {
    return objectOf(credit, [](auto& c, auto& v) { lifeInsuranceFields(c, v); });
}

std::string lifeInsuranceFromJson(const Json& json, LifeInsuranceCredit& credit,
                                  const std::string& path) {
    std::string error;
    readObject(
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
    Json parsed;
    PlanSax sax(parsed);
    if (!Json::sax_parse(text, &sax) || parsed.is_discarded())
        return sax.error.empty() ? "not valid JSON" : sax.error;
    json = std::move(parsed);
    return {};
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

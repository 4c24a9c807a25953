#include "core/conditions/lender_conditions.h"

#include <optional>
#include <utility>

#include "core/base/amount.h"
#include "core/base/file_io.h"
#include "core/base/notation.h"
#include "core/valuation/stored_list.h"
#include "core/valuation/valuation_files.h"

namespace domora {

namespace {

constexpr std::int16_t kConditionsDelta = 10;

template <class T>
bool readList(PlanStreamReader& in, StreamType listId, StreamType itemId, ConditionsList<T>& out) {
    if (in.u16() != static_cast<std::uint16_t>(listId) || in.failed()) {
        in.fail();
        return false;
    }
    ConditionsList<T> list;
    readFixed(in, list.text);
    StreamRegistry<T> registry;
    registry.add(itemId, readFixedBody<T>);
    std::optional<ObjectList<T>> items = readObjectListBody(in, registry);
    if (!items || in.failed())
        return false;
    list.conditions = std::move(*items);
    out = std::move(list);
    return true;
}

template <class T>
void writeList(PlanStreamWriter& out, StreamType listId, StreamType itemId,
               const ConditionsList<T>& list) {
    out.typeId(listId);
    writeFixed(out, list.text);
    writeHeldListBody(out, list.conditions, itemId, kConditionsDelta);
}

std::string percent(std::int32_t v) {
    return formatNumber(v, 2);
}

std::string whole(std::int32_t v) {
    return formatNumber(v, 0);
}

std::string cut(const String255& s, std::size_t chars) {
    FixedString<28> shortened;
    shortened.setBytes(s.bytes().substr(0, chars));
    return shortened.text();
}

// Months between settlements of a count per year; nothing for a count the credit cannot hold.
std::optional<std::int32_t> periodOf(std::int32_t perYear) {
    if (perYear == 1 || perYear == 4 || perYear == 12)
        return 12 / perYear;
    return std::nullopt;
}

void setPeriod(std::int32_t perYear, std::int32_t& period) {
    if (const auto p = periodOf(perYear))
        period = *p;
}

} // namespace

void MortgageCondition::writeBody(ByteOutput& out) const {
    writeFixed(out, lender);
    for (std::int32_t v : {fixedYears, payoutRate, nominalRate, effectiveRate, feesRate,
                           feesAmount, instalmentsPerYear, settlementsPerYear})
        out.i32(v);
}

void MortgageCondition::readBody(ByteInput& in) {
    readFixed(in, lender);
    for (std::int32_t* v : {&fixedYears, &payoutRate, &nominalRate, &effectiveRate, &feesRate,
                            &feesAmount, &instalmentsPerYear, &settlementsPerYear})
        *v = in.i32();
}

void BuildingSocietyCondition::writeBody(ByteOutput& out) const {
    writeFixed(out, society);
    writeFixed(out, tariff);
    for (std::int32_t v : {minimumSavingsRate, repaymentRate, feesRate, creditInterestRate,
                           loanRate})
        out.i32(v);
}

void BuildingSocietyCondition::readBody(ByteInput& in) {
    readFixed(in, society);
    readFixed(in, tariff);
    for (std::int32_t* v : {&minimumSavingsRate, &repaymentRate, &feesRate, &creditInterestRate,
                            &loanRate})
        *v = in.i32();
}

void LifeInsuranceCondition::writeBody(ByteOutput& out) const {
    writeFixed(out, insurer);
    for (std::int32_t v : {fixedYears, termYears, payoutRate, nominalRate, effectiveRate,
                           loanFeesRate, unused, instalmentsPerYear})
        out.i32(v);
}

void LifeInsuranceCondition::readBody(ByteInput& in) {
    readFixed(in, insurer);
    for (std::int32_t* v : {&fixedYears, &termYears, &payoutRate, &nominalRate, &effectiveRate,
                            &loanFeesRate, &unused, &instalmentsPerYear})
        *v = in.i32();
}

DecodedConditions decodeConditions(std::string_view bytes) {
    DecodedConditions result;
    PlanStreamReader in(bytes);
    LenderConditions& c = result.conditions;
    if (!readList(in, StreamType::MortgageConditionsByName, StreamType::MortgageCondition,
                  c.mortgagesByName))
        return result;
    ++result.listsRead;
    if (!readList(in, StreamType::MortgageConditionsByRate, StreamType::MortgageCondition,
                  c.mortgagesByRate))
        return result;
    ++result.listsRead;
    if (!readList(in, StreamType::BuildingSocietyConditions, StreamType::BuildingSocietyCondition,
                  c.buildingSocieties))
        return result;
    ++result.listsRead;
    if (!readList(in, StreamType::LifeInsuranceConditions, StreamType::LifeInsuranceCondition,
                  c.lifeInsurers))
        return result;
    ++result.listsRead;
    return result;
}

std::string encodeConditions(const LenderConditions& c) {
    PlanStreamWriter out;
    writeList(out, StreamType::MortgageConditionsByName, StreamType::MortgageCondition,
              c.mortgagesByName);
    writeList(out, StreamType::MortgageConditionsByRate, StreamType::MortgageCondition,
              c.mortgagesByRate);
    writeList(out, StreamType::BuildingSocietyConditions, StreamType::BuildingSocietyCondition,
              c.buildingSocieties);
    writeList(out, StreamType::LifeInsuranceConditions, StreamType::LifeInsuranceCondition,
              c.lifeInsurers);
    return out.failed() ? std::string{} : out.data();
}

std::string conditionLine(const MortgageCondition& c) {
    return c.lender.text() + '\t' + whole(c.fixedYears) + '\t' + percent(c.payoutRate) + '\t' +
           percent(c.nominalRate) + '\t' + percent(c.effectiveRate) + '\t' + percent(c.feesRate) +
           '\t' + whole(c.feesAmount);
}

std::string conditionLine(const BuildingSocietyCondition& c) {
    return cut(c.society, 28) + '\t' + c.tariff.text() + '\t' + percent(c.minimumSavingsRate) +
           '\t' + percent(c.repaymentRate) + '\t' + percent(c.creditInterestRate) + '\t' +
           percent(c.loanRate) + '\t' + percent(c.feesRate);
}

std::string conditionLine(const LifeInsuranceCondition& c) {
    return cut(c.insurer, 28) + '\t' + percent(c.nominalRate) + '\t' + percent(c.payoutRate) +
           '\t' + whole(c.fixedYears) + '\t' + whole(c.termYears) + '\t' +
           percent(c.loanFeesRate) + '\t' + percent(c.effectiveRate);
}

void applyCondition(const MortgageCondition& c, MortgageCredit& credit) {
    credit.nominalRate = c.nominalRate;
    credit.payoutRate = c.payoutRate;
    credit.feesRate = c.feesRate;
    credit.fixedRateMonths = saturatedInt32(std::int64_t{c.fixedYears} * 12);
    credit.trueEffectiveRate = c.effectiveRate;
    credit.otherCosts = c.feesAmount;
    setPeriod(c.settlementsPerYear, credit.interestPeriod);
    setPeriod(c.settlementsPerYear, credit.repaymentPeriod);
    setPeriod(c.instalmentsPerYear, credit.instalmentPeriod);
}

void applyCondition(const BuildingSocietyCondition& c, BuildingSavingsCredit& credit) {
    credit.buildingSociety.setBytes(c.society.bytes());
    credit.tariff.setBytes(c.tariff.bytes());
    credit.minimumSavingsRate = c.minimumSavingsRate;
    credit.repaymentRate = c.repaymentRate;
    credit.loanRate = c.loanRate;
    credit.creditInterestRate = c.creditInterestRate;
    credit.feesRate = c.feesRate;
}

void applyCondition(const LifeInsuranceCondition& c, LifeInsuranceCredit& credit) {
    credit.nominalRate = c.nominalRate;
    credit.payoutRate = c.payoutRate;
    credit.fixedRateMonths = saturatedInt32(std::int64_t{c.fixedYears} * 12);
    credit.termYears = c.termYears;
    credit.feesRate = c.loanFeesRate;
    credit.effectiveRate = c.effectiveRate;
    setPeriod(c.instalmentsPerYear, credit.instalmentPeriod);
}

LenderConditions loadLenderConditions(const std::filesystem::path& folder, UserDialogue& port) {
    const FileBytes file =
        readFileBounded(folder / std::string(kConditionsFileName), kValuationFileMaxBytes);
    if (file.status != FileBytes::Status::Ok) {
        port.beep();
        return {};
    }
    DecodedConditions decoded = decodeConditions(file.bytes);
    if (decoded.damaged()) {
        port.beep();
        port.message(kConditionsDamagedText, kConditionsCaption, Buttons::Ok, Icon::Exclamation);
    }
    return std::move(decoded.conditions);
}

} // namespace domora

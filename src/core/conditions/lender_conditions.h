#pragma once
// The lenders' conditions of the file "dmr_db.dat": four lists (mortgages by lender, mortgages
// by effective rate, building societies, life insurers), each with a text in front (the
// first list's is the date of the data), and how a chosen condition goes into a credit.
// Rates and percentages × 100, amounts in whole DM, periods in years or counts per year.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/base/fixed_string.h"
#include "core/base/plan_stream.h"
#include "core/credit/building_savings_credit.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"

namespace domora {

inline constexpr std::string_view kConditionsFileName = "dmr_db.dat";

struct MortgageCondition {
    String255 lender;
    std::int32_t fixedYears = 0;
    std::int32_t payoutRate = 0;
    std::int32_t nominalRate = 0;
    std::int32_t effectiveRate = 0;
    std::int32_t feesRate = 0;
    std::int32_t feesAmount = 0; // DM
    std::int32_t instalmentsPerYear = 0;
    std::int32_t settlementsPerYear = 0; // interest and repayment settlements

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

struct BuildingSocietyCondition {
    String255 society;
    String255 tariff;
    std::int32_t minimumSavingsRate = 0;
    std::int32_t repaymentRate = 0; // per month and 1000 DM of the contract sum, × 100
    std::int32_t feesRate = 0;
    std::int32_t creditInterestRate = 0;
    std::int32_t loanRate = 0;

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

struct LifeInsuranceCondition {
    String255 insurer;
    std::int32_t fixedYears = 0;
    std::int32_t termYears = 0;
    std::int32_t payoutRate = 0;
    std::int32_t nominalRate = 0;
    std::int32_t effectiveRate = 0;
    std::int32_t loanFeesRate = 0;
    std::int32_t unused = 0; // kept as read
    std::int32_t instalmentsPerYear = 0;

    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

template <class T> struct ConditionsList {
    String255 text;
    ObjectList<T> conditions;
};

struct LenderConditions {
    ConditionsList<MortgageCondition> mortgagesByName;
    ConditionsList<MortgageCondition> mortgagesByRate;
    ConditionsList<BuildingSocietyCondition> buildingSocieties;
    ConditionsList<LifeInsuranceCondition> lifeInsurers;

    // The date of the data ("Stand"): the first list's text.
    std::string date() const { return mortgagesByName.text.text(); }
};

struct DecodedConditions {
    LenderConditions conditions;
    int listsRead = 0; // the lists read completely; the rest are empty
    bool damaged() const { return listsRead < 4; }
};

DecodedConditions decodeConditions(std::string_view bytes);
std::string encodeConditions(const LenderConditions& conditions);

inline constexpr std::string_view kConditionsDamagedText =
    "Die Konditionen-Datei dmr_db.dat ist beschädigt; es werden nur die lesbaren Listen gezeigt.";
inline constexpr std::string_view kConditionsCaption = "Konditionen";

// The conditions file of the folder as the dialogs take it: nothing (after a beep) when it
// cannot be read; the lists read whole, after a beep and a message, when it is damaged.
LenderConditions loadLenderConditions(const std::filesystem::path& folder, UserDialogue& port);

// The list lines of the dialogs (tab-separated; percentages with two decimals).
std::string conditionLine(const MortgageCondition& c);
std::string conditionLine(const BuildingSocietyCondition& c);
std::string conditionLine(const LifeInsuranceCondition& c);

// The chosen condition written into the credit record: only the fields the lender gives. A
// count per year that is not 1, 4 or 12 leaves its period alone (a period must be 1, 3 or 12).
void applyCondition(const MortgageCondition& c, MortgageCredit& credit);
void applyCondition(const BuildingSocietyCondition& c, BuildingSavingsCredit& credit);
void applyCondition(const LifeInsuranceCondition& c, LifeInsuranceCredit& credit);

} // namespace domora

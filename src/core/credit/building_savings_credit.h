#pragma once
// A building-society loan ("Bauspardarlehen"), optionally with interim financing.
// Amounts in DM, rates in 0.01 %; -1 means not given.

#include <cstddef>
#include <cstdint>

#include "core/base/byte_stream.h"
#include "core/base/fixed_string.h"
#include "core/base/month_date.h"
#include "core/credit/credit_conventions.h"

namespace domora {

struct BuildingSavingsCredit {
    static constexpr std::size_t kBodySize = 4665;

    std::int32_t financedAmount = 0;
    String255 buildingSociety = singleBlank();
    String255 contractNumber = singleBlank();
    std::int32_t contractSum = 0;
    std::int32_t savedBalance = 0;
    std::int32_t payoutRate = 10000;
    std::int32_t disagio = 0;
    std::int32_t feesRate = 0;
    std::int32_t otherCosts = 0;
    std::int32_t minimumSavingsRate = 4000; // of the contract sum
    std::uint8_t interimFinancing = 0;
    std::int32_t interimMonths = 0;
    MonthList specialRepayments = filledMonthList(0);
    // Only the first interimMonths entries are shown and used.
    MonthList interimRates = filledMonthList(700);
    std::int32_t loanRate = 450;
    std::int32_t creditInterestRate = 300;
    // 0.01 per mille of the contract sum per month: 600 = 6 DM for each 1000 DM.
    std::int32_t repaymentRate = 600;
    std::int32_t insurancePremium = 0; // DM per month
    MonthDate allotmentDate = kDefaultCreditDate;
    String255 tariff = singleBlank();

    // The stored body, in declaration order.
    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

// The part of the contract sum that is a loan: all of it with interim financing, else what
// the saved balance leaves.
std::int32_t buildingSavingsLoanPart(const BuildingSavingsCredit& credit);
// On OK of its dialog, after the disagio was completed: the loan part less the disagio.
void completeFinancedAmount(BuildingSavingsCredit& credit);

} // namespace domora

#pragma once
// A mortgage loan ("Hypothekendarlehen") with a fixed or a variable rate. Amounts in DM,
// rates in 0.01 %, periods in months (1, 3 or 12); -1 means not given.

#include <cstddef>
#include <cstdint>

#include "core/base/byte_stream.h"
#include "core/base/month_date.h"
#include "core/credit/credit_conventions.h"

namespace domora {

struct MortgageCredit {
    static constexpr std::size_t kBodySize = 3945;

    std::int32_t financedAmount = 0;
    std::int32_t payoutAmount = 0;
    std::int32_t loanAmount = 0;
    std::int32_t nominalRate = 800;
    std::int32_t initialRepaymentRate = 100; // 0.01 % per year
    std::int32_t payoutRate = 10000;
    std::int32_t disagio = 0;
    std::int32_t feesRate = 0; // of the loan
    std::int32_t otherCosts = 0;
    std::int32_t insurancePremium = 0; // DM per month
    std::uint8_t variableRate = 0;
    std::int32_t fixedRateMonths = 60;
    std::int32_t rateAfterFixed = 800;
    std::int32_t repaymentAfterFixed = 100;
    std::int32_t interestPeriod = 1;
    std::int32_t repaymentPeriod = 1;
    std::int32_t instalmentPeriod = 1;
    MonthDate valueDate = kDefaultCreditDate;
    std::int32_t effectiveRate = 900;
    std::int32_t trueEffectiveRate = 1000;
    std::int32_t fixedMonthlyRate = 0; // DM per month, variable rate only
    // The estimated rate of each month of a variable-rate mortgage, the nominal rate at first.
    MonthList monthlyRates = filledMonthList(800);
    MonthList specialRepayments = filledMonthList(0);
    // The side costs of the true effective rate.
    std::int32_t commitmentInterest = 0;
    std::int32_t partialPayoutSurcharges = 0;
    std::int32_t valuationCosts = 0;
    std::int32_t accountFees = 0;
    std::int32_t guaranteeFees = 0;
    std::int32_t notaryFees = 0;

    // The stored body: declaration order, except fixedMonthlyRate after the two month lists.
    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

// On OK of its dialog: the payout counts towards the financing.
void completeFinancedAmount(MortgageCredit& credit);

} // namespace domora

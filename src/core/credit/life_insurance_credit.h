#pragma once
// A loan repaid in one sum by a life insurance ("Lebensversicherungsdarlehen").
// Amounts in DM, rates in 0.01 %; -1 means not given.

#include <cstddef>
#include <cstdint>

#include "core/base/byte_stream.h"
#include "core/base/month_date.h"
#include "core/credit/credit_conventions.h"

namespace domora {

struct LifeInsuranceCredit {
    static constexpr std::size_t kBodySize = 56;

    std::int32_t financedAmount = 0;
    std::int32_t payoutAmount = 0;
    std::int32_t loanAmount = 0;
    std::int32_t nominalRate = 660;
    std::int32_t payoutRate = 10000;
    std::int32_t disagio = 0;
    std::int32_t feesRate = 0;
    std::int32_t fixedRateMonths = 120;
    std::int32_t rateAfterFixed = 800;
    std::int32_t instalmentPeriod = 1;
    std::int32_t termYears = 30;
    std::int32_t insuranceContribution = 0;
    MonthDate valueDate = kDefaultCreditDate;
    std::int32_t effectiveRate = 0;

    // The stored body: the fourteen fields in declaration order.
    void writeBody(ByteOutput& out) const;
    void readBody(ByteInput& in);
};

// On OK of its dialog: the payout counts towards the financing.
void completeFinancedAmount(LifeInsuranceCredit& credit);

} // namespace domora

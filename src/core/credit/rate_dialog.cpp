#include "core/credit/rate_dialog.h"

#include "core/base/amount.h"
#include "core/base/rounding.h"

namespace domora {

RateTerms mortgageRateTerms(const MortgageCredit& credit) {
    return {credit.initialRepaymentRate, credit.fixedRateMonths, credit.instalmentPeriod,
            credit.repaymentPeriod, credit.interestPeriod};
}

RateResult mortgageTrueEffectiveRate(const MortgageCredit& credit) {
    const std::int32_t reduced = ReducedPayoutRate(credit.payoutRate, credit.loanAmount,
                                                   credit.otherCosts, credit.feesRate);
    return EffectiveRateOf(reduced, credit.nominalRate, mortgageRateTerms(credit));
}

std::int32_t perTenThousandOf(std::int64_t part, std::int64_t whole) {
    return saturatedInt32(divideHalfEven(part * 10000, whole));
}

} // namespace domora

#include "core/credit/mortgage_credit.h"

namespace domora {

void MortgageCredit::writeBody(ByteOutput& out) const {
    for (const std::int32_t v :
         {financedAmount, payoutAmount, loanAmount, nominalRate, initialRepaymentRate, payoutRate,
          disagio, feesRate, otherCosts, insurancePremium})
        out.i32(v);
    out.u8(variableRate);
    for (const std::int32_t v :
         {fixedRateMonths, rateAfterFixed, repaymentAfterFixed, interestPeriod, repaymentPeriod,
          instalmentPeriod, valueDate.raw, effectiveRate, trueEffectiveRate})
        out.i32(v);
    writeMonthList(out, monthlyRates);
    writeMonthList(out, specialRepayments);
    out.i32(fixedMonthlyRate);
    for (const std::int32_t v : {commitmentInterest, partialPayoutSurcharges, valuationCosts,
                                 accountFees, guaranteeFees, notaryFees})
        out.i32(v);
}

void MortgageCredit::readBody(ByteInput& in) {
    for (std::int32_t* v :
         {&financedAmount, &payoutAmount, &loanAmount, &nominalRate, &initialRepaymentRate,
          &payoutRate, &disagio, &feesRate, &otherCosts, &insurancePremium})
        *v = in.i32();
    variableRate = in.u8();
    for (std::int32_t* v : {&fixedRateMonths, &rateAfterFixed, &repaymentAfterFixed,
                            &interestPeriod, &repaymentPeriod, &instalmentPeriod})
        *v = in.i32();
    valueDate = MonthDate(in.i32());
    effectiveRate = in.i32();
    trueEffectiveRate = in.i32();
    readMonthList(in, monthlyRates);
    readMonthList(in, specialRepayments);
    fixedMonthlyRate = in.i32();
    for (std::int32_t* v : {&commitmentInterest, &partialPayoutSurcharges, &valuationCosts,
                            &accountFees, &guaranteeFees, &notaryFees})
        *v = in.i32();
}

void completeFinancedAmount(MortgageCredit& credit) {
    credit.financedAmount = credit.payoutAmount;
}

} // namespace domora

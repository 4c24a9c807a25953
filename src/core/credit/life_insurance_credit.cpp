#include "core/credit/life_insurance_credit.h"

namespace domora {

void LifeInsuranceCredit::writeBody(ByteOutput& out) const {
    for (const std::int32_t v :
         {financedAmount, payoutAmount, loanAmount, nominalRate, payoutRate, disagio, feesRate,
          fixedRateMonths, rateAfterFixed, instalmentPeriod, termYears, insuranceContribution,
          valueDate.raw, effectiveRate})
        out.i32(v);
}

void LifeInsuranceCredit::readBody(ByteInput& in) {
    for (std::int32_t* v : {&financedAmount, &payoutAmount, &loanAmount, &nominalRate, &payoutRate,
                            &disagio, &feesRate, &fixedRateMonths, &rateAfterFixed,
                            &instalmentPeriod, &termYears, &insuranceContribution})
        *v = in.i32();
    valueDate = MonthDate(in.i32());
    effectiveRate = in.i32();
}

void completeFinancedAmount(LifeInsuranceCredit& credit) {
    credit.financedAmount = credit.payoutAmount;
}

} // namespace domora

#include "core/credit/building_savings_credit.h"

#include "core/base/amount.h"

namespace domora {

void BuildingSavingsCredit::writeBody(ByteOutput& out) const {
    out.i32(financedAmount);
    writeString255(out, buildingSociety);
    writeString255(out, contractNumber);
    for (const std::int32_t v :
         {contractSum, savedBalance, payoutRate, disagio, feesRate, otherCosts, minimumSavingsRate})
        out.i32(v);
    out.u8(interimFinancing);
    out.i32(interimMonths);
    writeMonthList(out, specialRepayments);
    writeMonthList(out, interimRates);
    for (const std::int32_t v :
         {loanRate, creditInterestRate, repaymentRate, insurancePremium, allotmentDate.raw})
        out.i32(v);
    writeString255(out, tariff);
}

void BuildingSavingsCredit::readBody(ByteInput& in) {
    financedAmount = in.i32();
    buildingSociety = readString255(in);
    contractNumber = readString255(in);
    for (std::int32_t* v : {&contractSum, &savedBalance, &payoutRate, &disagio, &feesRate,
                            &otherCosts, &minimumSavingsRate})
        *v = in.i32();
    interimFinancing = in.u8();
    interimMonths = in.i32();
    readMonthList(in, specialRepayments);
    readMonthList(in, interimRates);
    for (std::int32_t* v : {&loanRate, &creditInterestRate, &repaymentRate, &insurancePremium})
        *v = in.i32();
    allotmentDate = MonthDate(in.i32());
    tariff = readString255(in);
}

std::int32_t buildingSavingsLoanPart(const BuildingSavingsCredit& credit) {
    if (credit.interimFinancing != 0)
        return saturatedInt32(counted(credit.contractSum));
    return saturatedInt32(counted(credit.contractSum) - counted(credit.savedBalance));
}

void completeFinancedAmount(BuildingSavingsCredit& credit) {
    credit.financedAmount =
        saturatedInt32(counted(buildingSavingsLoanPart(credit)) - counted(credit.disagio));
}

} // namespace domora

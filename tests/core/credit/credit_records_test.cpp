#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/base/byte_stream.h"
#include "core/credit/building_savings_credit.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"
#include "support/field_checks.h"

using namespace domora;
using domora::testing_support::checkAll;
using domora::testing_support::Expect;

namespace {

template <class T> std::string bodyOf(const T& credit) {
    ByteOutput out;
    credit.writeBody(out);
    return out.data();
}

std::int32_t int32At(const std::string& body, std::size_t offset) {
    ByteInput in(std::string_view(body).substr(offset, 4));
    return in.i32();
}

bool allAre(const MonthList& list, std::int32_t value) {
    return std::all_of(list.begin(), list.end(), [value](std::int32_t v) { return v == value; });
}

// Every field different from its default and from every other field.
MortgageCredit filledMortgage() {
    MortgageCredit m;
    std::int32_t next = 1000;
    for (std::int32_t* f : {&m.financedAmount,
                            &m.payoutAmount,
                            &m.loanAmount,
                            &m.nominalRate,
                            &m.initialRepaymentRate,
                            &m.payoutRate,
                            &m.disagio,
                            &m.feesRate,
                            &m.otherCosts,
                            &m.insurancePremium,
                            &m.fixedRateMonths,
                            &m.rateAfterFixed,
                            &m.repaymentAfterFixed,
                            &m.interestPeriod,
                            &m.repaymentPeriod,
                            &m.instalmentPeriod,
                            &m.effectiveRate,
                            &m.trueEffectiveRate,
                            &m.fixedMonthlyRate,
                            &m.commitmentInterest,
                            &m.partialPayoutSurcharges,
                            &m.valuationCosts,
                            &m.accountFees,
                            &m.guaranteeFees,
                            &m.notaryFees})
        *f = ++next;
    m.variableRate = 1;
    m.valueDate = MonthDate::fromMonthYear(7, 1995);
    for (std::size_t i = 0; i < kCreditMonths; ++i) {
        m.monthlyRates[i] = 700 + static_cast<std::int32_t>(i);
        m.specialRepayments[i] = -static_cast<std::int32_t>(i);
    }
    return m;
}

BuildingSavingsCredit filledBuildingSavings() {
    BuildingSavingsCredit b;
    std::int32_t next = 2000;
    for (std::int32_t* f :
         {&b.financedAmount, &b.contractSum, &b.savedBalance, &b.payoutRate, &b.disagio,
          &b.feesRate, &b.otherCosts, &b.minimumSavingsRate, &b.interimMonths, &b.loanRate,
          &b.creditInterestRate, &b.repaymentRate, &b.insurancePremium})
        *f = ++next;
    b.interimFinancing = 1;
    b.allotmentDate = MonthDate::fromMonthYear(12, 1999);
    b.buildingSociety.setText("Bausparkasse Süd");
    b.contractNumber.setText("4711-0815");
    b.tariff.setText("Classic");
    for (std::size_t i = 0; i < kCreditMonths; ++i) {
        b.specialRepayments[i] = static_cast<std::int32_t>(i * 3);
        b.interimRates[i] = 650 + static_cast<std::int32_t>(i);
    }
    return b;
}

LifeInsuranceCredit filledLifeInsurance() {
    LifeInsuranceCredit l;
    std::int32_t next = 3000;
    for (std::int32_t* f :
         {&l.financedAmount, &l.payoutAmount, &l.loanAmount, &l.nominalRate, &l.payoutRate,
          &l.disagio, &l.feesRate, &l.fixedRateMonths, &l.rateAfterFixed, &l.instalmentPeriod,
          &l.termYears, &l.insuranceContribution, &l.effectiveRate})
        *f = ++next;
    l.valueDate = MonthDate::fromMonthYear(2, 1996);
    return l;
}

} // namespace

TEST(MortgageCredit, NewRecordHasTheDefaults) {
    const MortgageCredit m;
    checkAll({{"financedAmount", m.financedAmount, 0},
              {"payoutAmount", m.payoutAmount, 0},
              {"loanAmount", m.loanAmount, 0},
              {"nominalRate", m.nominalRate, 800},
              {"initialRepaymentRate", m.initialRepaymentRate, 100},
              {"payoutRate", m.payoutRate, 10000},
              {"disagio", m.disagio, 0},
              {"feesRate", m.feesRate, 0},
              {"otherCosts", m.otherCosts, 0},
              {"insurancePremium", m.insurancePremium, 0},
              {"variableRate", m.variableRate, 0},
              {"fixedRateMonths", m.fixedRateMonths, 60},
              {"rateAfterFixed", m.rateAfterFixed, 800},
              {"repaymentAfterFixed", m.repaymentAfterFixed, 100},
              {"interestPeriod", m.interestPeriod, 1},
              {"repaymentPeriod", m.repaymentPeriod, 1},
              {"instalmentPeriod", m.instalmentPeriod, 1},
              {"valueDate", m.valueDate.raw, 1128},
              {"effectiveRate", m.effectiveRate, 900},
              {"trueEffectiveRate", m.trueEffectiveRate, 1000},
              {"fixedMonthlyRate", m.fixedMonthlyRate, 0},
              {"commitmentInterest", m.commitmentInterest, 0},
              {"partialPayoutSurcharges", m.partialPayoutSurcharges, 0},
              {"valuationCosts", m.valuationCosts, 0},
              {"accountFees", m.accountFees, 0},
              {"guaranteeFees", m.guaranteeFees, 0},
              {"notaryFees", m.notaryFees, 0}});
    EXPECT_TRUE(allAre(m.monthlyRates, 800));
    EXPECT_TRUE(allAre(m.specialRepayments, 0));
    EXPECT_EQ(formatDate(m.valueDate, DateForm::MonthYear4), "01/1994");
}

TEST(BuildingSavingsCredit, NewRecordHasTheDefaults) {
    const BuildingSavingsCredit b;
    EXPECT_EQ(b.buildingSociety.bytes(), " ");
    EXPECT_EQ(b.contractNumber.bytes(), " ");
    EXPECT_EQ(b.tariff.bytes(), " ");
    checkAll({{"financedAmount", b.financedAmount, 0},
              {"contractSum", b.contractSum, 0},
              {"savedBalance", b.savedBalance, 0},
              {"payoutRate", b.payoutRate, 10000},
              {"disagio", b.disagio, 0},
              {"feesRate", b.feesRate, 0},
              {"otherCosts", b.otherCosts, 0},
              {"minimumSavingsRate", b.minimumSavingsRate, 4000},
              {"interimFinancing", b.interimFinancing, 0},
              {"interimMonths", b.interimMonths, 0},
              {"loanRate", b.loanRate, 450},
              {"creditInterestRate", b.creditInterestRate, 300},
              {"repaymentRate", b.repaymentRate, 600},
              {"insurancePremium", b.insurancePremium, 0},
              {"allotmentDate", b.allotmentDate.raw, 1128}});
    EXPECT_TRUE(allAre(b.specialRepayments, 0));
    EXPECT_TRUE(allAre(b.interimRates, 700));
}

TEST(LifeInsuranceCredit, NewRecordHasTheDefaults) {
    const LifeInsuranceCredit l;
    checkAll({{"financedAmount", l.financedAmount, 0},
              {"payoutAmount", l.payoutAmount, 0},
              {"loanAmount", l.loanAmount, 0},
              {"nominalRate", l.nominalRate, 660},
              {"payoutRate", l.payoutRate, 10000},
              {"disagio", l.disagio, 0},
              {"feesRate", l.feesRate, 0},
              {"fixedRateMonths", l.fixedRateMonths, 120},
              {"rateAfterFixed", l.rateAfterFixed, 800},
              {"instalmentPeriod", l.instalmentPeriod, 1},
              {"termYears", l.termYears, 30},
              {"insuranceContribution", l.insuranceContribution, 0},
              {"valueDate", l.valueDate.raw, 1128},
              {"effectiveRate", l.effectiveRate, 0}});
}

TEST(CreditBodies, HaveTheirStoredSizes) {
    EXPECT_EQ(bodyOf(MortgageCredit{}).size(), 3945u);
    EXPECT_EQ(bodyOf(BuildingSavingsCredit{}).size(), 4665u);
    EXPECT_EQ(bodyOf(LifeInsuranceCredit{}).size(), 56u);
    EXPECT_EQ(MortgageCredit::kBodySize, 3945u);
    EXPECT_EQ(BuildingSavingsCredit::kBodySize, 4665u);
    EXPECT_EQ(LifeInsuranceCredit::kBodySize, 56u);
}

TEST(CreditBodies, MortgageFieldsAtTheirOffsets) {
    const MortgageCredit m = filledMortgage();
    const std::string body = bodyOf(m);
    checkAll({{"financedAmount @0", int32At(body, 0), m.financedAmount},
              {"insurancePremium @36", int32At(body, 36), m.insurancePremium},
              {"variableRate @40", static_cast<std::uint8_t>(body[40]), 1},
              {"fixedRateMonths @41", int32At(body, 41), m.fixedRateMonths},
              {"valueDate @65", int32At(body, 65), m.valueDate.raw},
              {"trueEffectiveRate @73", int32At(body, 73), m.trueEffectiveRate},
              {"monthlyRates[0] @77", int32At(body, 77), m.monthlyRates[0]},
              {"monthlyRates[479] @1993", int32At(body, 1993), m.monthlyRates[479]},
              {"specialRepayments[0] @1997", int32At(body, 1997), m.specialRepayments[0]},
              {"specialRepayments[479] @3913", int32At(body, 3913), m.specialRepayments[479]},
              {"fixedMonthlyRate @3917", int32At(body, 3917), m.fixedMonthlyRate},
              {"commitmentInterest @3921", int32At(body, 3921), m.commitmentInterest},
              {"notaryFees @3941", int32At(body, 3941), m.notaryFees}});
}

TEST(CreditBodies, BuildingSavingsFieldsAtTheirOffsets) {
    const BuildingSavingsCredit b = filledBuildingSavings();
    const std::string body = bodyOf(b);
    checkAll({{"financedAmount @0", int32At(body, 0), b.financedAmount},
              {"buildingSociety length @4", static_cast<std::uint8_t>(body[4]), 16},
              {"contractNumber length @260", static_cast<std::uint8_t>(body[260]), 9},
              {"contractSum @516", int32At(body, 516), b.contractSum},
              {"minimumSavingsRate @540", int32At(body, 540), b.minimumSavingsRate},
              {"interimFinancing @544", static_cast<std::uint8_t>(body[544]), 1},
              {"interimMonths @545", int32At(body, 545), b.interimMonths},
              {"specialRepayments[1] @553", int32At(body, 553), b.specialRepayments[1]},
              {"interimRates[0] @2469", int32At(body, 2469), b.interimRates[0]},
              {"loanRate @4389", int32At(body, 4389), b.loanRate},
              {"insurancePremium @4401", int32At(body, 4401), b.insurancePremium},
              {"allotmentDate @4405", int32At(body, 4405), b.allotmentDate.raw},
              {"tariff length @4409", static_cast<std::uint8_t>(body[4409]), 7}});
    EXPECT_EQ(body.substr(5, 16), "Bausparkasse S\xFC"
                                  "d");
    EXPECT_EQ(body.substr(4410, 7), "Classic");
    EXPECT_EQ(body.substr(4417), std::string(255 - 7, '\0'));
}

TEST(CreditBodies, StringTailsAreWrittenAsZero) {
    BuildingSavingsCredit b;
    b.tariff.setBytes("Langer Tarifname");
    b.tariff.setBytes("T1");
    b.tariff.chars[5] = 'x'; // whatever memory holds beyond the length
    const std::string body = bodyOf(b);
    EXPECT_EQ(body.substr(4409, 3), "\x02T1");
    EXPECT_EQ(body.substr(4412), std::string(253, '\0'));
}

TEST(CreditBodies, LifeInsuranceFieldsAtTheirOffsets) {
    const LifeInsuranceCredit l = filledLifeInsurance();
    const std::string body = bodyOf(l);
    EXPECT_EQ(int32At(body, 0), l.financedAmount);
    EXPECT_EQ(int32At(body, 40), l.termYears);
    EXPECT_EQ(int32At(body, 48), l.valueDate.raw);
    EXPECT_EQ(int32At(body, 52), l.effectiveRate);
}

template <class T> void expectRoundTrip(const T& original) {
    const std::string body = bodyOf(original);
    ByteInput in(body);
    T read;
    read.readBody(in);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(bodyOf(read), body);
}

TEST(CreditBodies, RoundTrip) {
    {
        SCOPED_TRACE("mortgage");
        expectRoundTrip(filledMortgage());
        const MortgageCredit m = filledMortgage();
        const std::string body = bodyOf(m);
        ByteInput in(body);
        MortgageCredit read;
        read.readBody(in);
        EXPECT_EQ(read.fixedMonthlyRate, m.fixedMonthlyRate);
        EXPECT_EQ(read.monthlyRates, m.monthlyRates);
        EXPECT_EQ(read.notaryFees, m.notaryFees);
    }
    {
        SCOPED_TRACE("building savings");
        expectRoundTrip(filledBuildingSavings());
        const std::string body = bodyOf(filledBuildingSavings());
        ByteInput in(body);
        BuildingSavingsCredit read;
        read.readBody(in);
        EXPECT_EQ(read.buildingSociety.text(), "Bausparkasse Süd");
        EXPECT_EQ(read.tariff.text(), "Classic");
        EXPECT_EQ(read.interimRates, filledBuildingSavings().interimRates);
    }
    {
        SCOPED_TRACE("life insurance");
        expectRoundTrip(filledLifeInsurance());
    }
}

TEST(CreditBodies, AShortBodyIsAnErrorAndReadsZeros) {
    const std::string body = bodyOf(filledMortgage()).substr(0, 3917);
    ByteInput in(body);
    MortgageCredit read;
    read.readBody(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(read.fixedMonthlyRate, 0);
    EXPECT_EQ(read.notaryFees, 0);
    EXPECT_EQ(read.specialRepayments[479], filledMortgage().specialRepayments[479]);
}

TEST(CreditCopy, CarriesEveryField) {
    const MortgageCredit m = filledMortgage();
    const MortgageCredit mc = m;
    EXPECT_EQ(bodyOf(mc), bodyOf(m));
    EXPECT_EQ(mc.commitmentInterest, m.commitmentInterest); // the six cost items
    EXPECT_EQ(mc.notaryFees, m.notaryFees);
    const BuildingSavingsCredit b = filledBuildingSavings();
    EXPECT_EQ(bodyOf(BuildingSavingsCredit(b)), bodyOf(b));
    const LifeInsuranceCredit l = filledLifeInsurance();
    EXPECT_EQ(bodyOf(LifeInsuranceCredit(l)), bodyOf(l));
}

TEST(FinancedAmount, MortgageAndLifeInsuranceCountTheirPayout) {
    MortgageCredit m;
    m.payoutAmount = 150000;
    m.loanAmount = 160000;
    completeFinancedAmount(m);
    EXPECT_EQ(m.financedAmount, 150000);
    LifeInsuranceCredit l;
    l.payoutAmount = 80000;
    completeFinancedAmount(l);
    EXPECT_EQ(l.financedAmount, 80000);
}

struct BuildingSavingsCase {
    const char* name;
    std::uint8_t interim;
    std::int32_t contractSum;
    std::int32_t savedBalance;
    std::int32_t disagio;
    std::int32_t loanPart;
    std::int32_t financed;
};

void PrintTo(const BuildingSavingsCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildingSavingsFinanced : public testing::TestWithParam<BuildingSavingsCase> {};

TEST_P(BuildingSavingsFinanced, IsTheLoanPartLessTheDisagio) {
    const BuildingSavingsCase& c = GetParam();
    BuildingSavingsCredit b;
    b.interimFinancing = c.interim;
    b.contractSum = c.contractSum;
    b.savedBalance = c.savedBalance;
    b.disagio = c.disagio;
    EXPECT_EQ(buildingSavingsLoanPart(b), c.loanPart);
    completeFinancedAmount(b);
    EXPECT_EQ(b.financedAmount, c.financed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingSavingsFinanced,
    testing::Values(BuildingSavingsCase{"SavedPartIsNoLoan", 0, 100000, 40000, 0, 60000, 60000},
                    BuildingSavingsCase{"WithDisagio", 0, 100000, 40000, 1200, 60000, 58800},
                    BuildingSavingsCase{"InterimLendsTheWholeSum", 1, 100000, 40000, 1000, 100000,
                                        99000},
                    BuildingSavingsCase{"NotGivenCountsZero", 0, 100000, -1, -1, 100000, 100000}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins every value of whole financings, bit for bit: a change to the schedule engines or to
// Real6 that moves any figure by one unit in the last place fails here. The checksums were
// taken from the engines as they stood before their speed-ups.

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/credit/schedule_fixtures.h"
#include "forty_year_financing.h"

using namespace domora;
using namespace domora::testing_schedules;

namespace {

// FNV-1a over 64-bit words.
class Checksum {
public:
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211u;
        }
    }
    // The bits of the double, so even the sign of a zero counts.
    void add(Real6 v) { add(std::bit_cast<std::uint64_t>(v.toDouble())); }
    void add(std::int32_t v) { add(std::uint64_t(std::uint32_t(v))); }
    template <std::size_t N> void add(const std::array<Real6, N>& series) {
        for (const Real6& v : series)
            add(v);
    }
    void add(const std::string& text) {
        add(std::uint64_t(text.size()));
        for (char ch : text)
            add(std::uint64_t(static_cast<unsigned char>(ch)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037u;
};

void addSchedule(Checksum& sum, const CreditSchedule& c) {
    sum.add(c.title);
    for (Real6 v :
         {c.loanAmount, c.oneTimeCosts, c.disagio, c.instalment, c.monthlyExtra, c.repaymentRate,
          c.repaymentAfterFixed, c.nominalRate, c.rateAfterFixed, c.currentRate})
        sum.add(v);
    for (std::int32_t v :
         {c.fixedRateMonths, c.durationMonths, c.startMonth.raw, c.settlementCode, c.slotIndex})
        sum.add(v);
    for (const MonthSeries* series :
         {&c.payment, &c.repayment, &c.interest, &c.cumulativePayment, &c.residualDebt})
        sum.add(*series);
    for (const YearSeries* series : {&c.yearPayment, &c.yearRepayment, &c.yearInterest})
        sum.add(*series);
    for (Real6 v :
         {c.maxYearPayment, c.maxYearRepayment, c.maxYearInterest, c.totalPayment, c.avgPayment,
          c.maxPayment, c.totalRepayment, c.avgRepayment, c.maxRepayment, c.totalInterest,
          c.avgInterest, c.maxInterest, c.maxRepaymentPlusInterest, c.maxResidualDebt})
        sum.add(v);
}

std::uint64_t checksumOf(const ScheduleSet& set) {
    Checksum sum;
    sum.add(std::int32_t(set.count()));
    sum.add(set.FinancingStart().raw);
    sum.add(set.FinancingMonths());
    sum.add(set.TotalLoanAmount());
    for (const CreditSchedule& c : set.schedules())
        addSchedule(sum, c);
    addSchedule(sum, set.sum());
    return sum.value();
}

// Rates that change after the fixed period both ways, yearly and quarterly periods, the last
// smaller instalment, special repayments, month-by-month interim rates, disagio and costs.
CreditList variedFinancing() {
    CreditList credits;

    MortgageCredit rising = fixedMortgage(monthOf(3, 1994));
    rising.loanAmount = 120000;
    rising.nominalRate = 700;
    rising.rateAfterFixed = 950;
    rising.initialRepaymentRate = 200;
    rising.repaymentPeriod = 12;
    rising.insurancePremium = 25;
    rising.otherCosts = 1200;
    putCredit(credits, 1, rising);

    MortgageCredit falling = fixedMortgage(monthOf(11, 1993));
    falling.loanAmount = 45000;
    falling.nominalRate = 900;
    falling.rateAfterFixed = 600;
    falling.fixedRateMonths = 36;
    falling.initialRepaymentRate = 500;
    falling.instalmentPeriod = 12;
    falling.interestPeriod = 12;
    falling.repaymentPeriod = 12;
    falling.feesRate = 75;
    putCredit(credits, 2, falling);

    MortgageCredit variable = variableMortgage(900, monthOf(1, 1995));
    variable.loanAmount = 90000;
    variable.payoutRate = 9600;
    for (std::size_t k = 0; k < variable.monthlyRates.size(); ++k)
        variable.monthlyRates[k] = 650 + std::int32_t(k % 17) * 7;
    variable.specialRepayments[11] = 5000;
    variable.specialRepayments[59] = 12000;
    putCredit(credits, 3, variable);

    BuildingSavingsCredit interim = buildingSavings(monthOf(6, 1997));
    interim.contractSum = 80000;
    interim.savedBalance = 15000;
    interim.interimFinancing = 1;
    interim.interimMonths = 36;
    interim.creditInterestRate = 250;
    interim.insurancePremium = 30;
    for (std::size_t k = 0; k < interim.interimRates.size(); ++k)
        interim.interimRates[k] = 650 + std::int32_t(k % 7) * 10;
    interim.specialRepayments[23] = 4000;
    putCredit(credits, 4, interim);

    BuildingSavingsCredit late = buildingSavings(monthOf(9, 2015));
    late.repaymentRate = 450;
    putCredit(credits, 5, late);

    LifeInsuranceCredit life = lifeInsurance(monthOf(7, 1995));
    life.loanAmount = 60000;
    life.instalmentPeriod = 3;
    life.rateAfterFixed = 720;
    life.termYears = 25;
    life.feesRate = 100;
    putCredit(credits, 6, life);
    return credits;
}

// A debt never paid off, a credit in the very last month, a term longer than the series and
// savings that cover the whole contract sum by the allotment.
CreditList edgeFinancing() {
    CreditList credits;
    MortgageCredit never = fixedMortgage(monthOf(1, 1994));
    never.initialRepaymentRate = 0;
    putCredit(credits, 1, never);
    putCredit(credits, 2, fixedMortgage(monthOf(1, 2034)));
    LifeInsuranceCredit life = lifeInsurance(monthOf(5, 2001));
    life.termYears = 60;
    putCredit(credits, 3, life);
    BuildingSavingsCredit covered = buildingSavings(monthOf(1, 2000));
    covered.contractSum = 30000;
    covered.savedBalance = 29000;
    covered.interimFinancing = 1;
    covered.interimMonths = 60;
    putCredit(credits, 4, covered);
    return credits;
}

struct PinnedCase {
    const char* name;
    CreditList (*financing)();
    std::uint64_t checksum;
};

void PrintTo(const PinnedCase& c, std::ostream* out) {
    *out << c.name;
}

class PinnedSchedules : public testing::TestWithParam<PinnedCase> {};

TEST_P(PinnedSchedules, EveryValueStaysBitForBit) {
    const auto r = calculate(GetParam().financing());
    EXPECT_EQ(r->dialogue.beepCount(), 0);
    EXPECT_EQ(checksumOf(r->set), GetParam().checksum)
        << "actual 0x" << std::hex << checksumOf(r->set);
}

// Computing into a set that held another financing gives the same values.
TEST_P(PinnedSchedules, ARecomputedSetHoldsNothingOfTheLastFinancing) {
    auto r = calculate(edgeFinancing());
    CalculateSchedules(variedFinancing(), r->set, r->dialogue);
    CalculateSchedules(GetParam().financing(), r->set, r->dialogue);
    EXPECT_EQ(checksumOf(r->set), GetParam().checksum);
}

INSTANTIATE_TEST_SUITE_P(Financings, PinnedSchedules,
                         testing::Values(PinnedCase{"FortyYears", bench::fortyYearFinancing,
                                                    0x0cbe42ec03e38bb0},
                                         PinnedCase{"Varied", variedFinancing, 0x8ea0c897909533cc},
                                         PinnedCase{"Edges", edgeFinancing, 0x0a037300f205a438}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

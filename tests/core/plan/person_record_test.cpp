#include <gtest/gtest.h>

#include <cstdint>

#include "core/plan/person_record.h"
#include "core/forms/computation.h"
#include "core/plan/person_rules.h"
#include "support/field_checks.h"

using namespace domora;
using domora::testing_support::checkAll;
using domora::testing_support::Expect;

namespace {

int asInt(FamilyStatus s) {
    return static_cast<int>(s);
}

} // namespace

TEST(PersonRecord, NewRecordHasTheDefaults) {
    const PersonRecord r;
    const PersonData& b = r.buyer;
    checkAll({
        {"buyer.surname", b.surname.length, 0},
        {"buyer.familyStatus", asInt(b.familyStatus), 0},
        {"buyer.socialInsurancePending", b.socialInsurancePending, 1},
        {"buyer.sociallyInsured", b.sociallyInsured, 1},
        {"buyer.section10eApplicable", b.section10eApplicable, 1},
        {"buyer.postcode", b.postcode, -1},
        {"buyer.childAllowances", b.childAllowances, 0},
        {"buyer.reserved", b.reserved, 0},
        {"buyer.salaryMonths", b.salaryMonths, 1300},
        {"buyer.monthlySalary", b.monthlySalary, -1},
        {"buyer.yearlySalary", b.yearlySalary, -1},
        {"buyer.pensionRate (first use)", b.pensionRate, 0},
        {"buyer.unemploymentRate (first use)", b.unemploymentRate, 0},
        {"buyer.healthRate", b.healthRate, 550},
        {"buyer.pensionAmount (first use)", b.pensionAmount, 0},
        {"buyer.unemploymentAmount (first use)", b.unemploymentAmount, 0},
        {"buyer.healthAmount", b.healthAmount, -1},
        {"buyer.incomeExpenses", b.incomeExpenses, 2000},
        {"buyer.specialExpenses", b.specialExpenses, 0},
        {"buyer.limitedSpecialExpenses", b.limitedSpecialExpenses, 108},
        {"buyer.churchTaxRate", b.churchTaxRate, 0},
        {"buyer.incomeIncrease", b.incomeIncrease, 300},
        {"buyer.birthDate", b.birthDate.raw, -1},
        {"coBuyerPersonalPending", r.coBuyerPersonalPending, 1},
        {"coBuyerIncomePending", r.coBuyerIncomePending, 1},
        {"selfEmployedIncome", r.selfEmployedIncome, -1},
        {"capitalIncome", r.capitalIncome, -1},
        {"rentalIncome", r.rentalIncome, -1},
        {"otherIncome", r.otherIncome, -1},
        {"totalIncome", r.totalIncome, -1},
        {"totalExpenses", r.totalExpenses, -1},
        {"livingCostIncrease", r.livingCostIncrease, 400},
        {"cashNow", r.cashNow, -1},
        {"cashLater", r.cashLater, -1},
        {"buildingSavingsBalance", r.buildingSavingsBalance, -1},
        {"lifeInsuranceValue", r.lifeInsuranceValue, -1},
        {"landOwned", r.landOwned, -1},
        {"ownWork", r.ownWork, -1},
        {"totalEquity", r.totalEquity, -1},
    });
    for (std::size_t k = 0; k < kExpenseRows; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.expenses[k].total, -1);
        EXPECT_EQ(r.expenses[k].count, k == 4 ? 1 : 12);
        EXPECT_EQ(r.expenses[k].amount, -1);
    }
    const auto* co = reinterpret_cast<const unsigned char*>(&r.coBuyer);
    for (std::size_t i = 0; i < sizeof r.coBuyer; ++i)
        ASSERT_EQ(co[i], 0) << "coBuyer byte " << i;
}

TEST(PersonRecord, LumpSumByFamilyStatus) {
    EXPECT_EQ(specialExpensesLumpSum(FamilyStatus::Single), 108);
    EXPECT_EQ(specialExpensesLumpSum(FamilyStatus::MarriedOneEarner), 216);
    EXPECT_EQ(specialExpensesLumpSum(FamilyStatus::MarriedTwoEarners), 108);
    EXPECT_EQ(specialExpensesLumpSum(static_cast<FamilyStatus>(200)), 108); // damaged byte
}

TEST(PersonRecord, SingleBuyerMarryingOneEarnerGetsTheMarriedLumpSum) {
    PersonRecord r;
    EXPECT_EQ(r.buyer.salaryMonths, 1300);
    EXPECT_EQ(r.buyer.incomeExpenses, 2000);
    EXPECT_EQ(r.buyer.limitedSpecialExpenses, 108);
    applyFamilyStatusChange(r, FamilyStatus::MarriedOneEarner);
    EXPECT_EQ(r.buyer.limitedSpecialExpenses, 216);
    EXPECT_EQ(r.buyer.familyStatus, FamilyStatus::MarriedOneEarner);
}

struct StatusChangeCase {
    const char* name;
    FamilyStatus from;
    FamilyStatus to;
    int personalPending; // after the change, both flags were 0 before
    int incomePending;
    int buyerLumpSum;  // 999 before: unchanged when still 999
    int coBuyerStatus; // 9 before: unchanged when still 9
};

void PrintTo(const StatusChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class FamilyStatusChange : public testing::TestWithParam<StatusChangeCase> {};

TEST_P(FamilyStatusChange, FollowsTheTableOfChanges) {
    const StatusChangeCase& c = GetParam();
    PersonRecord r;
    r.buyer.familyStatus = c.from;
    r.buyer.limitedSpecialExpenses = 999;
    r.coBuyer.familyStatus = static_cast<FamilyStatus>(9);
    r.coBuyerPersonalPending = 0;
    r.coBuyerIncomePending = 0;
    applyFamilyStatusChange(r, c.to);
    EXPECT_EQ(r.buyer.familyStatus, c.to);
    EXPECT_EQ(r.coBuyerPersonalPending, c.personalPending);
    EXPECT_EQ(r.coBuyerIncomePending, c.incomePending);
    EXPECT_EQ(r.buyer.limitedSpecialExpenses, c.buyerLumpSum);
    EXPECT_EQ(asInt(r.coBuyer.familyStatus), c.coBuyerStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FamilyStatusChange,
    testing::Values(StatusChangeCase{"SingleToOneEarner", FamilyStatus::Single,
                                     FamilyStatus::MarriedOneEarner, 1, 1, 216, 9},
                    StatusChangeCase{"SingleToTwoEarners", FamilyStatus::Single,
                                     FamilyStatus::MarriedTwoEarners, 1, 1, 999, 9},
                    StatusChangeCase{"OneToTwoEarners", FamilyStatus::MarriedOneEarner,
                                     FamilyStatus::MarriedTwoEarners, 0, 1, 108, 2},
                    StatusChangeCase{"OneEarnerToSingle", FamilyStatus::MarriedOneEarner,
                                     FamilyStatus::Single, 1, 1, 108, 9},
                    StatusChangeCase{"TwoEarnersToSingle", FamilyStatus::MarriedTwoEarners,
                                     FamilyStatus::Single, 1, 1, 999, 9},
                    StatusChangeCase{"TwoToOneEarner", FamilyStatus::MarriedTwoEarners,
                                     FamilyStatus::MarriedOneEarner, 0, 1, 216, 1},
                    StatusChangeCase{"Unchanged", FamilyStatus::MarriedOneEarner,
                                     FamilyStatus::MarriedOneEarner, 0, 0, 999, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonFillIn, CoBuyerPersonalDataComesFromTheBuyerOnce) {
    PersonRecord r;
    r.buyer.surname.setText("Müller");
    r.buyer.firstName.setText("Hans");
    r.buyer.street.setText("Hauptstraße 1");
    r.buyer.postcode = 8000;
    r.buyer.city.setText("München");
    r.buyer.phone.setText("089 123");
    r.buyer.familyStatus = FamilyStatus::MarriedTwoEarners;
    r.buyer.sociallyInsured = 0;
    r.coBuyer.firstName.setText("alt");
    r.coBuyer.childAllowances = 150;
    r.coBuyer.reserved = 7;

    ASSERT_TRUE(fillPendingCoBuyerPersonal(r));
    const PersonData& co = r.coBuyer;
    EXPECT_EQ(co.surname.text(), "Müller");
    EXPECT_EQ(co.street.text(), "Hauptstraße 1");
    EXPECT_EQ(co.postcode, 8000);
    EXPECT_EQ(co.city.text(), "München");
    EXPECT_EQ(co.phone.text(), "089 123");
    EXPECT_TRUE(co.firstName.empty());
    EXPECT_EQ(co.birthDate, MonthDate(-1));
    checkAll({{"childAllowances", co.childAllowances, 0},
              {"reserved", co.reserved, 0},
              {"familyStatus", asInt(co.familyStatus), 2},
              {"sociallyInsured", co.sociallyInsured, 1},
              {"socialInsurancePending", co.socialInsurancePending, 1},
              {"section10eApplicable", co.section10eApplicable, 1},
              {"coBuyerPersonalPending", r.coBuyerPersonalPending, 0},
              {"coBuyerIncomePending", r.coBuyerIncomePending, 1}});

    r.coBuyer.firstName.setText("Erna");
    EXPECT_FALSE(fillPendingCoBuyerPersonal(r));
    EXPECT_EQ(r.coBuyer.firstName.text(), "Erna");
}

TEST(PersonFillIn, CoBuyerIncomeDefaultsOnce) {
    PersonRecord r;
    r.coBuyer.familyStatus = FamilyStatus::MarriedOneEarner;
    r.coBuyer.pensionRate = 875; // not part of the income group
    ASSERT_TRUE(fillPendingCoBuyerIncome(r));
    const PersonData& co = r.coBuyer;
    checkAll({{"salaryMonths", co.salaryMonths, 1300},
              {"monthlySalary", co.monthlySalary, -1},
              {"yearlySalary", co.yearlySalary, -1},
              {"healthRate", co.healthRate, 550},
              {"healthAmount", co.healthAmount, -1},
              {"incomeExpenses", co.incomeExpenses, 2000},
              {"specialExpenses", co.specialExpenses, 0},
              {"limitedSpecialExpenses", co.limitedSpecialExpenses, 216},
              {"churchTaxRate", co.churchTaxRate, 0},
              {"incomeIncrease", co.incomeIncrease, 300},
              {"pensionRate", co.pensionRate, 875},
              {"coBuyerIncomePending", r.coBuyerIncomePending, 0}});
    r.coBuyer.monthlySalary = 4000;
    EXPECT_FALSE(fillPendingCoBuyerIncome(r));
    EXPECT_EQ(r.coBuyer.monthlySalary, 4000);
}

TEST(PersonFillIn, SocialInsuranceRatesDependOnInsurance) {
    for (const int insured : {1, 0}) {
        SCOPED_TRACE(insured);
        PersonData p = defaultBuyer();
        p.sociallyInsured = static_cast<std::uint8_t>(insured);
        ASSERT_TRUE(fillPendingSocialInsurance(p));
        EXPECT_EQ(p.pensionRate, insured ? 875 : 0);
        EXPECT_EQ(p.unemploymentRate, insured ? 325 : 0);
        EXPECT_EQ(p.pensionAmount, -1);
        EXPECT_EQ(p.unemploymentAmount, -1);
        EXPECT_EQ(p.socialInsurancePending, 0);
        EXPECT_FALSE(fillPendingSocialInsurance(p));
    }
}

struct SalaryCase {
    const char* name;
    std::int32_t months;
    std::int32_t monthly;
    std::int32_t yearly; // before: 777
};

void PrintTo(const SalaryCase& c, std::ostream* os) {
    *os << c.name;
}

class YearlySalary : public testing::TestWithParam<SalaryCase> {};

// The salary page's computed field: months x monthly salary / 100.
TEST_P(YearlySalary, IsMonthsTimesSalaryRoundedHalfEven) {
    EXPECT_EQ(compute(Computation::perHundred(), GetParam().months, GetParam().monthly),
              GetParam().yearly);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearlySalary,
    testing::Values(SalaryCase{"ThirteenSalaries", 1300, 3000, 39000},
                    SalaryCase{"HalfRoundsUpToEven", 1350, 3333, 44996},   // 44995,5
                    SalaryCase{"HalfRoundsDownToEven", 1250, 3333, 41662}, // 41662,5
                    SalaryCase{"SalaryNotGiven", 1300, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct InsuranceCase {
    const char* name;
    std::int32_t salary;
    std::int32_t pension;
    std::int32_t unemployment;
    std::int32_t health;
};

void PrintTo(const InsuranceCase& c, std::ostream* os) {
    *os << c.name;
}

class InsuranceAmounts : public testing::TestWithParam<InsuranceCase> {};

TEST_P(InsuranceAmounts, FollowTheRatesUpToTheCeilings) {
    const InsuranceCase& c = GetParam();
    PersonData p = defaultBuyer();
    fillPendingSocialInsurance(p); // 875, 325; health 550
    p.monthlySalary = c.salary;
    updateInsuranceAmounts(p);
    EXPECT_EQ(p.pensionAmount, c.pension);
    EXPECT_EQ(p.unemploymentAmount, c.unemployment);
    EXPECT_EQ(p.healthAmount, c.health);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsuranceAmounts,
                         testing::Values(
                             // 875 x 7600 / 10000, 325 x 7600 / 10000, 550 x 5700 / 10000 = 313,5
                             InsuranceCase{"AboveBothCeilings", 9000, 665, 247, 314},
                             InsuranceCase{"AtThePensionCeiling", 7600, 665, 247, 314},
                             // 262,5 and 97,5 go to the even neighbour
                             InsuranceCase{"BelowTheCeilings", 3000, 262, 98, 165},
                             InsuranceCase{"SalaryNotGiven", -1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InsuranceAmounts, RateNotGivenKeepsTheAmountAsEntered) {
    PersonData p = defaultBuyer();
    p.monthlySalary = 4000;
    p.pensionRate = -1;
    p.pensionAmount = 123;
    p.unemploymentRate = 0;
    p.healthRate = -1;
    p.healthAmount = 456;
    updateInsuranceAmounts(p);
    EXPECT_EQ(p.pensionAmount, 123);
    EXPECT_EQ(p.unemploymentAmount, 0);
    EXPECT_EQ(p.healthAmount, 456);
}

TEST(PersonDerived, ExpenseTotals) {
    PersonRecord r;
    r.expenses[0].amount = 1200; // 12 x rent
    r.expenses[3].amount = 250;
    r.expenses[4].amount = 3000; // once a year
    r.expenses[6].count = -1;    // not given counts as 0
    r.expenses[6].amount = 99;
    updateExpenseTotals(r);
    EXPECT_EQ(r.expenses[0].total, 14400);
    EXPECT_EQ(r.expenses[1].total, 0);
    EXPECT_EQ(r.expenses[3].total, 3000);
    EXPECT_EQ(r.expenses[4].total, 3000);
    EXPECT_EQ(r.expenses[6].total, 0);
    EXPECT_EQ(r.totalExpenses, 20400);
}

TEST(PersonDerived, HugeProductsHoldAtTheLimitInsteadOfWrapping) {
    PersonRecord r;
    r.expenses[0].count = 9999999;
    r.expenses[0].amount = 9999999;
    r.expenses[1].amount = 10;
    updateExpenseTotals(r);
    EXPECT_EQ(r.expenses[0].total, 2147483647);
    EXPECT_EQ(r.totalExpenses, 2147483647);
}

TEST(PersonDerived, TotalIncomeAddsTheCoBuyersSalaryOnlyForTwoEarners) {
    for (const auto status :
         {FamilyStatus::Single, FamilyStatus::MarriedOneEarner, FamilyStatus::MarriedTwoEarners}) {
        SCOPED_TRACE(asInt(status));
        PersonRecord r;
        r.buyer.familyStatus = status;
        r.buyer.yearlySalary = 50000;
        r.coBuyer.yearlySalary = 30000;
        r.selfEmployedIncome = 1000;
        r.capitalIncome = 200;
        r.rentalIncome = -1;
        r.otherIncome = 30;
        updateTotalIncome(r);
        EXPECT_EQ(r.totalIncome, 51230 + (status == FamilyStatus::MarriedTwoEarners ? 30000 : 0));
    }
}

TEST(PersonDerived, TotalEquitySumsTheSixFields) {
    PersonRecord r;
    updateTotalEquity(r);
    EXPECT_EQ(r.totalEquity, 0); // all not given
    r.cashNow = 50000;
    r.cashLater = 10000;
    r.buildingSavingsBalance = 20000;
    r.lifeInsuranceValue = 5000;
    r.landOwned = 80000;
    r.ownWork = 15000;
    updateTotalEquity(r);
    EXPECT_EQ(r.totalEquity, 180000);
}

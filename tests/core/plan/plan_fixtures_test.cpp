// Plan files made byte by byte from the file layout (fixtures/make_fixtures.py), read by the
// program and written back.

#include <gtest/gtest.h>

#include <string>

#include "core/plan/plan_codec.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::readTestFile;

namespace {

std::string fixture(const std::string& name) {
    return readTestFile(std::string(DOMORA_SOURCE_DIR) + "/tests/core/plan/fixtures/" + name);
}

template <class R> const R& recordOf(const EntryList& list, int index) {
    return *std::get<std::unique_ptr<R>>(list.at(index)->record);
}

TEST(PlanFixtures, WrittenBackByteForByte) {
    for (const char* name : {"empty.dmr", "sample.dmr"}) {
        SCOPED_TRACE(name);
        const std::string bytes = fixture(name);
        ASSERT_FALSE(bytes.empty());
        const DecodedPlan plan = decodePlan(bytes);
        EXPECT_EQ(plan.beeps(), 0);
        EXPECT_EQ(encodePlan(plan.lists).bytes, bytes);
    }
    EXPECT_EQ(fixture("empty.dmr").size(), 24u);
}

TEST(PlanFixtures, SampleFieldsAreReadFromTheirOffsets) {
    const DecodedPlan plan = decodePlan(fixture("sample.dmr"));
    ASSERT_EQ(plan.lists[0].count(), 1);
    ASSERT_EQ(plan.lists[1].count(), 2);
    ASSERT_EQ(plan.lists[2].count(), 2);
    EXPECT_EQ(plan.lists[2].limit(), 10);

    const auto& person = recordOf<PersonRecord>(plan.lists[0], 0);
    EXPECT_EQ(plan.lists[0].at(0)->name, "Familie Müller");
    EXPECT_EQ(person.coBuyer.firstName.text(), "Käthe");
    EXPECT_EQ(person.buyer.street.text(), "Seestraße 4");
    EXPECT_EQ(person.buyer.familyStatus, FamilyStatus::MarriedTwoEarners);
    EXPECT_EQ(person.buyer.birthDate, MonthDate::fromDayMonthYear(15, 5, 1960));
    EXPECT_EQ(person.coBuyer.yearlySalary, 3100 * 13);
    EXPECT_EQ(person.expenses[4].count, 1);
    EXPECT_EQ(person.capitalIncome, 1200);
    EXPECT_EQ(person.totalEquity, 150000);

    const auto& house = recordOf<PropertyRecord>(plan.lists[1], 0);
    EXPECT_EQ(house.city.text(), "Überlingen");
    EXPECT_EQ(house.totalCosts, 483775);
    EXPECT_EQ(house.upkeep[7].amount, 800);
    EXPECT_EQ(house.purchaseDate, MonthDate::fromMonthYear(3, 1994));
    EXPECT_EQ(house.developmentAreaAct, 1);
    EXPECT_EQ(house.modernisationCosts, 12000);
    EXPECT_EQ(house.specialDepreciation, 1);

    const auto& credits = recordOf<CreditList>(plan.lists[2], 0);
    EXPECT_EQ(credits.total, 307000);
    const auto* m = credits.creditAt<MortgageCredit>(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->variableRate, 1);
    EXPECT_EQ(m->trueEffectiveRate, 841);
    EXPECT_EQ(m->monthlyRates[479], 750 + 7 * 25);
    EXPECT_EQ(m->specialRepayments[119], 10000);
    EXPECT_EQ(m->fixedMonthlyRate, 1700);
    EXPECT_EQ(m->notaryFees, 1800);
    const auto* b = credits.creditAt<BuildingSavingsCredit>(3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->buildingSociety.text(), "Bausparkasse Süd");
    EXPECT_EQ(b->interimMonths, 24);
    EXPECT_EQ(b->interimRates[23], 700);
    EXPECT_EQ(b->allotmentDate, MonthDate::fromMonthYear(1, 1996));
    EXPECT_EQ(b->tariff.text(), "Classic");
    const auto* l = credits.creditAt<LifeInsuranceCredit>(5);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->termYears, 25);
    EXPECT_EQ(l->effectiveRate, 702);
    EXPECT_EQ(recordOf<CreditList>(plan.lists[2], 1).kind(1), CreditKind::Empty);
}

TEST(PlanFixtures, OlderFileIsConvertedAndSavedInThePresentForm) {
    const DecodedPlan plan = decodePlan(fixture("legacy.dmr"));
    EXPECT_EQ(plan.beeps(), 1);
    EXPECT_EQ(plan.legacyEntries, std::vector<int>{0});
    EXPECT_EQ(encodePlan(plan.lists).bytes, fixture("legacy_saved.dmr"));
}

} // namespace

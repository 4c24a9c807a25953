#include <gtest/gtest.h>

#include "core/plan/entry_summary.h"

using namespace domora;

namespace {

PersonRecord household(FamilyStatus status) {
    PersonRecord r;
    r.buyer.firstName.setText("Erika");
    r.buyer.surname.setText("Muster");
    r.buyer.street.setText("Hauptstraße 1");
    r.buyer.postcode = 4711;
    r.buyer.city.setText("Köln");
    r.buyer.familyStatus = status;
    r.coBuyer.firstName.setText("Max");
    r.coBuyer.surname.setText("Muster");
    r.coBuyer.postcode = -1;
    r.coBuyer.city.setText("Köln");
    r.totalIncome = 91000;
    r.totalExpenses = -1;
    r.totalEquity = 1250000;
    return r;
}

TEST(EntrySummary, PersonShowsTheCoBuyerOnlyWhenMarried) {
    const PersonSummary single = summarizePerson(household(FamilyStatus::Single));
    EXPECT_EQ(single.buyer.name, "Erika Muster");
    EXPECT_EQ(single.buyer.street, "Hauptstraße 1");
    EXPECT_EQ(single.buyer.place, "4711  Köln"); // plain digits, two blanks
    EXPECT_FALSE(single.coBuyer);
    EXPECT_EQ(single.income, "91.000");
    EXPECT_EQ(single.expenses, ""); // not given
    EXPECT_EQ(single.equity, "1.250.000");

    for (FamilyStatus married : {FamilyStatus::MarriedOneEarner, FamilyStatus::MarriedTwoEarners}) {
        const PersonSummary s = summarizePerson(household(married));
        ASSERT_TRUE(s.coBuyer);
        EXPECT_EQ(s.coBuyer->name, "Max Muster");
        EXPECT_EQ(s.coBuyer->place, "  Köln"); // no postcode
    }
}

struct PropertyCase {
    const char* name;
    Goal goal;
    PropertyType type;
    std::int32_t postcode;
    const char* caption;
    const char* typeText;
    const char* place;
};

class PropertySummaryTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(PropertySummaryTest, CaptionTypeAndPlace) {
    const PropertyCase& c = GetParam();
    PropertyRecord r;
    r.goal = c.goal;
    r.propertyType = c.type;
    r.postcode = c.postcode;
    r.city.setText("Starnberg");
    r.completionDate = MonthDate::fromMonthYear(6, 1994);
    r.plotArea = 1200;
    r.livingArea = 140;
    r.totalCosts = 320850;
    r.lendingValue = -1;
    const PropertySummary s = summarizeProperty(r);
    EXPECT_EQ(s.objectCaption, c.caption);
    EXPECT_EQ(s.type, c.typeText);
    EXPECT_EQ(s.place, c.place);
    EXPECT_EQ(s.completion, "06/1994");
    EXPECT_EQ(s.moveIn, "");
    EXPECT_EQ(s.plotArea, "1.200");
    EXPECT_EQ(s.livingArea, "140");
    EXPECT_EQ(s.totalCosts, "320.850");
    EXPECT_EQ(s.lendingValue, "");
}

INSTANTIATE_TEST_SUITE_P(
    Records, PropertySummaryTest,
    testing::Values(PropertyCase{"BuildingAHouse", Goal::Build, PropertyType::House, 82319,
                                 "Bauobjekt:", "Einfamilienhaus", "82319 Starnberg"},
                    PropertyCase{"BuyingAFlat", Goal::Buy, PropertyType::Flat, 4711,
                                 "Kaufobjekt:", "Eigentumswohnung", " 4711 Starnberg"},
                    PropertyCase{"NoPostcode", Goal::Buy, PropertyType::TwoFamilyHouse, -1,
                                 "Kaufobjekt:", "Zweifamilienhaus", "      Starnberg"}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

} // namespace

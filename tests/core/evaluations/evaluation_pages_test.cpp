// What the liquidity, tax advantages and comparison windows show: texts, paddings, colours,
// scroll ranges, the headings by church tax, and the upper panel of the comparison.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/notation.h"
#include "core/base/text_1252.h"
#include "core/evaluations/evaluation_pages.h"
#include "core/evaluations/liquidity.h"
#include "core/evaluations/tax_values.h"
#include "tax_fixtures.h"

using namespace domora;
using namespace domora::testing_tax;

namespace {

std::string trimmedLeft(const std::string& text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

TEST(LiquidityPage, RowsAndLabelsOfTheWindow) {
    std::vector<int> rows;
    std::vector<std::string> labels;
    for (const LiquidityRow& r : liquidityRows()) {
        rows.push_back(r.row);
        labels.emplace_back(r.label);
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 2, 3, 4, 5, 7, 9, 10, 12, 14, 16}));
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Bruttoeinkommen", "÷ Steuerabzug",
                                                "÷ Sozialversicherung", "÷ Krankenversicherung",
                                                "Auszahlungsbetrag", "÷ Lebenshaltung",
                                                "÷ Objektnebenkosten", "Verfügbarer Betrag",
                                                "÷ Finanzierungskosten", "Reserve"}));
    // The minus sign of the old character set.
    EXPECT_EQ(cp1252FromUtf8(labels[2]).front(), '\xF7');
}

TEST(LiquidityPage, SixMonthsFromThePositionWithTheFiguresOfTheMonths) {
    TaxPlan plan;
    plan.person.totalExpenses = 30000;
    const TaxInputs in = plan.prepare();
    const LiquidityPage page = liquidityPage(in, 7);
    ASSERT_EQ(page.position, 7);
    for (int i = 0; i < kLiquidityColumns; ++i) {
        const auto& column = page.cells[std::size_t(i)];
        const LiquidityMonth m = LiquidityOf(in, 6 + i);
        EXPECT_EQ(column[0].text, formatDate(m.month, DateForm::MonthYear4));
        EXPECT_EQ(column[1].text.size(), 9u); // "Bruttoeinkommen" in nine characters
        EXPECT_EQ(trimmedLeft(column[1].text), formatNumber(shownDm(m.grossIncome), 0));
        EXPECT_EQ(column[5].text.size(), 7u);
        EXPECT_EQ(trimmedLeft(column[5].text), formatNumber(m.netPay, 0));
        EXPECT_EQ(trimmedLeft(column[10].text), formatNumber(m.reserve, 0));
    }
    EXPECT_EQ(page.cells[0][0].text, "07/1994");
}

TEST(LiquidityPage, AvailableAndReserveAreRedBelowZeroAndGreenOtherwise) {
    TaxPlan plan; // 200,000 DM at 8 %: 1,333 DM interest a month
    plan.person.totalExpenses = 12 * 2500;
    const TaxInputs in = plan.prepare();
    const LiquidityPage page = liquidityPage(in, 1);
    const auto& column = page.cells[0];
    const LiquidityMonth m = LiquidityOf(in, 0);
    ASSERT_GT(m.available, 0);
    ASSERT_LT(m.reserve, 0);
    EXPECT_EQ(column[8].tone, TextTone::Green);
    EXPECT_EQ(column[10].tone, TextTone::Red);
    EXPECT_EQ(column[1].tone, TextTone::Black);
    EXPECT_EQ(trimmedLeft(column[10].text).front(), '-');
}

TEST(LiquidityPage, ThePositionStaysInItsRangeAndTheLastColumnIsMonth480) {
    TaxPlan plan;
    const TaxInputs in = plan.prepare();
    EXPECT_EQ(liquidityPage(in, 0).position, 1);
    const LiquidityPage last = liquidityPage(in, 1000);
    EXPECT_EQ(last.position, 476);
    // 01/1994 plus 480 months.
    EXPECT_EQ(last.cells[5][0].text, "01/2034");
}

struct HeadingCase {
    const char* name;
    double churchTaxFactor;
    std::vector<std::string> summary; // upper/lower of the six columns
};

class TaxHeadingsByChurchTax : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(TaxHeadingsByChurchTax, SayWhetherChurchTaxIsIncluded) {
    TaxBasis basis;
    basis.churchTaxFactor = Real6(GetParam().churchTaxFactor);
    const TaxHeadings h = taxHeadings(basis);
    std::vector<std::string> summary;
    for (const TwoLineHeading& c : h.summary)
        summary.push_back(std::string(c.upper) + "/" + std::string(c.lower));
    EXPECT_EQ(summary, GetParam().summary);
    std::vector<std::string> detail;
    for (const TwoLineHeading& c : h.detail)
        detail.push_back(std::string(c.upper) + "/" + std::string(c.lower));
    EXPECT_EQ(detail,
              (std::vector<std::string>{"/Brutto Ein.", "/Abzüge", "Grund-/förderung",
                                        "Zins-/abzug", "Arbeits-/zimmer", "Bau-/kindergeld"}));
}

INSTANTIATE_TEST_SUITE_P(
    Factors, TaxHeadingsByChurchTax,
    ::testing::Values(HeadingCase{"NoChurchTax",
                                  1.0,
                                  {"zu verst./Einkommen", "/Steuern", "/Abzüge",
                                   "zu verst./Einkommen", "/Steuern", "Steuer-/ersparnis"}},
                      HeadingCase{"NineOfHundred",
                                  1.09,
                                  {"zu verst./Einkommen", "Steuern/incl. KiSt", "/Abzüge",
                                   "zu verst./Einkommen", "Steuern/incl. KiSt",
                                   "Ersparnis/incl. KiSt"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    int years;
    bool shown;
    int maximum;
};

class TaxScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TaxScroll, OnlyWithMoreThanEightYears) {
    const TaxScrollRange r = taxScrollRange(GetParam().years);
    EXPECT_EQ(r.shown, GetParam().shown);
    EXPECT_EQ(r.maximum, GetParam().maximum);
    EXPECT_EQ(r.pageStep, 8);
}

INSTANTIATE_TEST_SUITE_P(Counts, TaxScroll,
                         ::testing::Values(ScrollCase{"Forty", 40, true, 32},
                                           ScrollCase{"Nine", 9, true, 1},
                                           ScrollCase{"Eight", 8, false, 0},
                                           ScrollCase{"Negative", -20, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
    const char* name;
    std::int32_t dm;
    const char* text;
};

class TaxCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TaxCell, PadsTwoBlanksPerMissingCharacter) {
    EXPECT_EQ(taxCellText(GetParam().dm), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, TaxCell,
                         ::testing::Values(CellCase{"Zero", 0, "                0"},
                                           CellCase{"Thousands", 12345, "      12.345"},
                                           CellCase{"Negative", -1234, "      -1.234"},
                                           CellCase{"NineCharacters", 1234567, "1.234.567"},
                                           CellCase{"Longer", 123456789, "123.456.789"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaxWindowPage, EightYearsFromThePositionInTheWindowsOrder) {
    TaxPlan plan = movedInTwoYearsLater();
    const TaxInputs in = plan.prepare();
    const TaxWindowPage page = taxWindowPage(in, 2);
    for (int i = 0; i < kTaxWindowYears; ++i) {
        const TaxWindowRow& row = page.rows[std::size_t(i)];
        EXPECT_EQ(row.year, std::to_string(1996 + i));
        for (int k = 1; k <= kTaxColumns; ++k) {
            EXPECT_EQ(row.summary[std::size_t(k - 1)], taxCellText(TaxSummaryValue(in, k, 2 + i)));
            EXPECT_EQ(row.detail[std::size_t(k - 1)], taxCellText(TaxDetailValue(in, k, 2 + i)));
        }
    }
    EXPECT_EQ(trimmedLeft(page.rows[3].detail[3]), "8.000");
}

TEST(TaxWindowPage, APageAfterTheMoveInYearStillGetsItsCarryOver) {
    // The thumb dragged straight past the move-in year: the page of years 3 to 10 still
    // shows the 8,000 DM carried over into year 5, as after scrolling year by year.
    TaxPlan plan = movedInTwoYearsLater();
    const TaxInputs in = plan.prepare();
    const TaxWindowPage page = taxWindowPage(in, 3);
    EXPECT_EQ(trimmedLeft(page.rows[2].detail[3]), "8.000");
}

TEST(TaxWindowPage, ANegativeSavingIsDarkRedAPositiveDarkGreen) {
    TaxPlan plan;
    const TaxWindowPage own = taxWindowPage(plan.prepare(), 0);
    ASSERT_NE(trimmedLeft(own.rows[0].summary[5]).front(), '-');
    EXPECT_EQ(own.rows[0].savingTone, TextTone::DarkGreen);
    // Half the house let for far more than it costs: the home raises the tax.
    plan.property.rentedArea = 50;
    plan.property.monthlyRent = 500000;
    const TaxWindowPage rented = taxWindowPage(plan.prepare(), 0);
    ASSERT_EQ(trimmedLeft(rented.rows[0].summary[5]).front(), '-');
    EXPECT_EQ(rented.rows[0].savingTone, TextTone::DarkRed);
}

struct HeaderCase {
    const char* name;
    FamilyStatus status;
    PropertyType type;
    std::int32_t postcode;
    std::int32_t totalCosts;
    std::int32_t equity;
    const char* coBuyer;
    const char* kind;
    const char* place;
    const char* need;
};

class ComparisonHeaderOf : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ComparisonHeaderOf, NamesObjectAndFinancingNeed) {
    const HeaderCase& c = GetParam();
    PersonRecord person;
    person.buyer.firstName.setText("Thomas");
    person.buyer.surname.setText("Müller");
    person.buyer.familyStatus = c.status;
    person.coBuyer.firstName.setText("Sabine");
    person.coBuyer.surname.setText("Müller");
    person.totalEquity = c.equity;
    PropertyRecord property;
    property.propertyType = c.type;
    property.street.setText("Lindenweg 7");
    property.city.setText("Bonn");
    property.postcode = c.postcode;
    property.totalCosts = c.totalCosts;
    const ComparisonHeader h = comparisonHeaderOf(person, property);
    EXPECT_EQ(h.buyer, "Thomas Müller");
    EXPECT_EQ(h.coBuyer, c.coBuyer);
    EXPECT_EQ(h.objectKind, c.kind);
    EXPECT_EQ(h.street, "Lindenweg 7");
    EXPECT_EQ(h.place, c.place);
    EXPECT_EQ(h.financingNeed, c.need);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparisonHeaderOf,
    ::testing::Values(HeaderCase{"Single", FamilyStatus::Single, PropertyType::Flat, 53177, 400000,
                                 60000, "", "Eigentumswohnung", "53177 Bonn", "340.000"},
                      HeaderCase{"Married", FamilyStatus::MarriedOneEarner, PropertyType::House,
                                 53177, 400000, -1, "Sabine Müller", "Einfamilienhaus",
                                 "53177 Bonn", "400.000"},
                      HeaderCase{"TwoEarnersNoPostcode", FamilyStatus::MarriedTwoEarners,
                                 PropertyType::TwoFamilyHouse, -1, 100000, 110000, "Sabine Müller",
                                 "Zweifamilienhaus", " Bonn", "-10.000"},
                      HeaderCase{"UnknownKind", FamilyStatus::Single, PropertyType(7), 1234, 0, 0,
                                 "", "", "1234 Bonn", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComparisonChoices, TheFinancingsInTheOrderOfTheirList) {
    FinancingPlan plan;
    plan.list(DataArea::Financing).add(makeEntry("Zebra", std::make_unique<CreditList>()));
    plan.list(DataArea::Financing).add(makeEntry("Alpha", std::make_unique<CreditList>()));
    plan.list(DataArea::Person).add(makeEntry("Familie", std::make_unique<PersonRecord>()));
    EXPECT_EQ(comparisonChoices(plan), (std::vector<std::string>{"Zebra", "Alpha"}));
    EXPECT_FALSE(comparisonHeaderOf(plan)); // nothing picked
}

} // namespace

#include "core/evaluations/evaluation_pages.h"

#include <algorithm>

#include "core/base/notation.h"
#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/liquidity.h"
#include "core/evaluations/tax_values.h"

namespace domora {

namespace {

// The labels marked with a minus begin with "÷" (0xF7 of Windows-1252).
constexpr std::array<LiquidityRow, kLiquidityRowCount> kLiquidityRows{{
    {0, "", false, 0, false},
    {2, "Bruttoeinkommen", false, 9, false},
    {3, "÷ Steuerabzug", true, 9, false},
    {4, "÷ Sozialversicherung", false, 7, false},
    {5, "÷ Krankenversicherung", true, 7, false},
    {7, "Auszahlungsbetrag", false, 7, false},
    {9, "÷ Lebenshaltung", false, 7, false},
    {10, "÷ Objektnebenkosten", true, 7, false},
    {12, "Verfügbarer Betrag", false, 7, true},
    {14, "÷ Finanzierungskosten", true, 7, false},
    {16, "Reserve", false, 7, true},
}};

std::string paddedLeft(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace

std::array<std::int32_t, kLiquidityRowCount - 1> liquidityFigures(const LiquidityMonth& m) {
    return {shownDm(m.grossIncome),
            shownDm(m.taxDeduction),
            shownDm(m.socialInsurance),
            shownDm(m.healthInsurance),
            m.netPay,
            shownDm(m.livingCosts),
            shownDm(m.homeCosts),
            m.available,
            shownDm(m.financingCosts),
            m.reserve};
}

std::span<const LiquidityRow, kLiquidityRowCount> liquidityRows() {
    return kLiquidityRows;
}

LiquidityPage liquidityPage(const TaxInputs& in, int position) {
    LiquidityPage page;
    page.position = std::clamp(position, kLiquidityFirstPosition, kLiquidityLastPosition);
    for (int i = 0; i < kLiquidityColumns; ++i) {
        const LiquidityMonth month = LiquidityOf(in, page.position - 1 + i);
        auto& column = page.cells[std::size_t(i)];
        column[0].text = formatDate(month.month, DateForm::MonthYear4);
        const auto figures = liquidityFigures(month);
        for (std::size_t r = 1; r < kLiquidityRows.size(); ++r) {
            const LiquidityRow& row = kLiquidityRows[r];
            const std::int32_t value = figures[r - 1];
            column[r].text = paddedLeft(formatNumber(value, 0), std::size_t(row.width));
            if (row.signColoured)
                column[r].tone = value < 0 ? TextTone::Red : TextTone::Green;
        }
    }
    return page;
}

TaxHeadings taxHeadings(const TaxBasis& basis) {
    const bool churchTax = basis.churchTaxFactor > Real6(1);
    const TwoLineHeading tax =
        churchTax ? TwoLineHeading{"Steuern", "incl. KiSt"} : TwoLineHeading{"", "Steuern"};
    const TwoLineHeading saving = churchTax ? TwoLineHeading{"Ersparnis", "incl. KiSt"}
                                            : TwoLineHeading{"Steuer-", "ersparnis"};
    const TwoLineHeading income{"zu verst.", "Einkommen"};
    return {
        {income, tax, {"", "Abzüge"}, income, tax, saving},
        {{{"", "Brutto Ein."},
          {"", "Abzüge"},
          {"Grund-", "förderung"},
          {"Zins-", "abzug"},
          {"Arbeits-", "zimmer"},
          {"Bau-", "kindergeld"}}},
    };
}

TaxScrollRange taxScrollRange(int yearCount) {
    TaxScrollRange r;
    r.shown = yearCount > kTaxWindowYears;
    r.maximum = r.shown ? yearCount - kTaxWindowYears : 0;
    return r;
}

std::string taxCellText(std::int32_t dm) {
    constexpr std::size_t kWidth = 9;
    const std::string text = formatNumber(dm, 0);
    return text.size() < kWidth ? std::string(2 * (kWidth - text.size()), ' ') + text : text;
}

TaxWindowPage taxWindowPage(const TaxInputs& in, int position) {
    TaxWindowPage page;
    page.position = position;
    // The fourth year of the interest deduction takes what the move-in year left over; when
    // that year lies above the page (the thumb was dragged past it), it is evaluated first,
    // as going through the years in order would have done.
    const int moveIn =
        in.basis.moveInYearIndex < 0 ? in.basis.moveInYearIndex + 1 : in.basis.moveInYearIndex;
    if (moveIn >= 0 && moveIn < position)
        TaxDetailValue(in, int(TaxDetail::InterestDeduction), moveIn);

    const int startYear = calendarYearOf(monthNumberOf(in.schedules.FinancingStart()));
    for (int i = 0; i < kTaxWindowYears; ++i) {
        const int a = position + i;
        TaxWindowRow& row = page.rows[std::size_t(i)];
        row.year = std::to_string(startYear + a);
        const TaxYearFigures figures = taxYearFigures(in, a);
        for (std::size_t k = 0; k < kTaxColumns; ++k) {
            row.summary[k] = taxCellText(figures.summary[k]);
            row.detail[k] = taxCellText(figures.detail[k]);
        }
        row.savingTone =
            figures.summary[kTaxColumns - 1] < 0 ? TextTone::DarkRed : TextTone::DarkGreen;
    }
    return page;
}

TaxYearFigures taxYearFigures(const TaxInputs& in, int a) {
    TaxYearFigures f;
    // The window's order of evaluation: both tables column by column, the child building
    // allowance, and the saving last.
    for (int kind = 1; kind < kTaxColumns; ++kind) {
        f.summary[std::size_t(kind - 1)] = TaxSummaryValue(in, kind, a);
        f.detail[std::size_t(kind - 1)] = TaxDetailValue(in, kind, a);
    }
    f.detail[kTaxColumns - 1] = TaxDetailValue(in, int(TaxDetail::ChildBuildingAllowance), a);
    f.summary[kTaxColumns - 1] = TaxSummaryValue(in, int(TaxSummary::TaxSaving), a);
    return f;
}

namespace {

template <class R> const R* pickedRecord(const FinancingPlan& plan, DataArea area) {
    return recordAs<R>(plan.selection(area).current);
}

} // namespace

std::optional<TaxInputs> taxInputsWith(const FinancingPlan& plan, const ScheduleSet& schedules,
                                       TaxBasis& basis) {
    const auto* person = pickedRecord<PersonRecord>(plan, DataArea::Person);
    const auto* property = pickedRecord<PropertyRecord>(plan, DataArea::Property);
    if (!person || !property)
        return std::nullopt;
    return TaxInputs{*person, *property, schedules, basis};
}

namespace {

constexpr std::array<std::string_view, 3> kObjectKinds = {"Eigentumswohnung", "Einfamilienhaus",
                                                          "Zweifamilienhaus"};

std::string fullName(const PersonData& p) {
    return p.firstName.text() + " " + p.surname.text();
}

} // namespace

ComparisonHeader comparisonHeaderOf(const PersonRecord& person, const PropertyRecord& property) {
    ComparisonHeader h;
    h.buyer = fullName(person.buyer);
    if (person.buyer.familyStatus != FamilyStatus::Single)
        h.coBuyer = fullName(person.coBuyer);
    // A kind the table does not know (from a damaged file) shows no text.
    const auto kind = static_cast<std::size_t>(property.propertyType);
    if (kind < kObjectKinds.size())
        h.objectKind = kObjectKinds[kind];
    h.street = property.street.text();
    const std::int32_t postcode = property.postcode;
    h.place =
        (postcode < 0 ? std::string() : std::to_string(postcode)) + " " + property.city.text();
    h.financingNeed =
        formatNumber(saturatedInt32(counted(property.totalCosts) - counted(person.totalEquity)), 0);
    return h;
}

std::optional<ComparisonHeader> comparisonHeaderOf(const FinancingPlan& plan) {
    const auto* person = pickedRecord<PersonRecord>(plan, DataArea::Person);
    const auto* property = pickedRecord<PropertyRecord>(plan, DataArea::Property);
    if (!person || !property)
        return std::nullopt;
    return comparisonHeaderOf(*person, *property);
}

std::vector<std::string> comparisonChoices(const FinancingPlan& plan) {
    std::vector<std::string> names;
    for (const auto& entry : plan.list(DataArea::Financing))
        names.push_back(entry->name);
    return names;
}

} // namespace domora

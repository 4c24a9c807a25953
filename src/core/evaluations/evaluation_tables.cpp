#include "core/evaluations/evaluation_tables.h"

#include <algorithm>

#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/evaluation_pages.h"
#include "core/evaluations/financing_comparison.h"
#include "core/evaluations/liquidity.h"
#include "core/evaluations/tax_values.h"

namespace domora {

namespace {

std::string whole(std::int32_t dm) {
    return std::to_string(dm);
}

// A heading of two lines on one: "Grund-" and "förderung" join as one word.
std::string oneLine(const TwoLineHeading& h) {
    if (h.upper.empty())
        return std::string(h.lower);
    if (h.upper.back() == '-')
        return std::string(h.upper.substr(0, h.upper.size() - 1)) + std::string(h.lower);
    return std::string(h.upper) + " " + std::string(h.lower);
}

} // namespace

SpreadsheetTable liquidityTable(const TaxInputs& in) {
    SpreadsheetTable t;
    t.header.emplace_back("Monat");
    for (const LiquidityRow& row : liquidityRows().subspan(1))
        t.header.emplace_back(row.label);
    for (int k = 0; k <= kLastMonthIndex; ++k) {
        const LiquidityMonth month = LiquidityOf(in, k);
        std::vector<std::string> row{formatDate(month.month, DateForm::MonthYear4)};
        for (std::int32_t value : liquidityFigures(month))
            row.push_back(whole(value));
        t.rows.push_back(std::move(row));
    }
    return t;
}

SpreadsheetTable taxTable(const TaxInputs& in) {
    SpreadsheetTable t;
    const TaxHeadings headings = taxHeadings(in.basis);
    t.header.emplace_back("Jahr");
    for (const TwoLineHeading& h : headings.summary)
        t.header.push_back(oneLine(h));
    for (const TwoLineHeading& h : headings.detail)
        t.header.push_back(oneLine(h));
    const int years = std::max(TaxYearCount(in.basis), kTaxWindowYears);
    const int startYear = calendarYearOf(monthNumberOf(in.schedules.FinancingStart()));
    for (int a = 0; a < years; ++a) {
        const TaxYearFigures f = taxYearFigures(in, a);
        std::vector<std::string> row{std::to_string(startYear + a)};
        for (std::int32_t v : f.summary)
            row.push_back(whole(v));
        for (std::int32_t v : f.detail)
            row.push_back(whole(v));
        t.rows.push_back(std::move(row));
    }
    return t;
}

SpreadsheetTable comparisonTable(const FinancingComparison& comparison) {
    SpreadsheetTable t;
    t.header.emplace_back("");
    for (int i = 0; i <= comparison.lastColumn(); ++i)
        t.header.push_back(comparison.column(i).name);
    struct Line {
        const char* label;
        std::string ComparisonColumn::*text;
    };
    // The window's lines, with the unit it writes after the figure.
    static constexpr Line kLines[] = {
        {"Darlehenssumme DM", &ComparisonColumn::loanSum},
        {"Beginn der Finanzierung", &ComparisonColumn::start},
        {"Laufzeit der Finanzierung", &ComparisonColumn::duration},
        {"Max. monatliche Belastung DM", &ComparisonColumn::maxMonthlyPayment},
        {"Restschuld nach 5 Jahren DM", &ComparisonColumn::residualAfter5Years},
        {"Gesamtsteuerersparnis DM", &ComparisonColumn::totalTaxSaving},
        {"Kosten der Finanzierung DM", &ComparisonColumn::totalCost},
        {"Effektivzins (gesamt) %", &ComparisonColumn::effectiveRate},
    };
    for (const Line& line : kLines) {
        std::vector<std::string> row{line.label};
        for (int i = 0; i <= comparison.lastColumn(); ++i) {
            std::string text = comparison.column(i).*line.text;
            // The unit stands in the label, so that the cell is a number.
            if (text.ends_with(" %"))
                text.resize(text.size() - 2);
            row.push_back(std::move(text));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

SpreadsheetTable followUpTable(const std::vector<FollowUpCredit>& credits) {
    SpreadsheetTable t;
    t.header = {"Kredit",          "Ende der Zinsbindung",
                "Restschuld DM",   "Tilgung %",
                "Zinssatz %",      "Rate DM",
                "Monate",          "Zinsen DM",
                "Gesamtkosten DM", "Restschuld danach DM"};
    for (const FollowUpCredit& f : credits)
        for (const FollowUpRow& r : f.rows)
            t.rows.push_back({std::to_string(f.slot),
                              formatDate(MonthDate(f.fixedEnd.raw - 1), DateForm::MonthYear4),
                              csvNumber(f.residualDebt, 2), csvNumber(f.repaymentRate, 2),
                              csvNumber(r.rate, 2), csvNumber(r.instalment, 2),
                              std::to_string(r.months), csvNumber(r.totalInterest, 2),
                              csvNumber(r.totalCost, 2), csvNumber(r.residualLeft, 2)});
    return t;
}

} // namespace domora

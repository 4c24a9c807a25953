#include "core/views/course_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "core/base/notation.h"
#include "core/base/rounding.h"
#include "core/evaluations/comparison_rent.h"
#include "core/evaluations/tax_values.h"

namespace domora {
namespace {

int clampedPosition(int position, const ScrollRange& range) {
    return std::clamp(position, range.minimum, range.maximum);
}

std::string creditLabel(const CreditSchedule& schedule) {
    return schedule.title + ". Kredit";
}

Fill alternating(int n) {
    return n % 2 == 0 ? Fill::White : Fill::LightGrey;
}

std::string amount(const Real6& value, int width) {
    return wholeDmText(value.toDouble(), width);
}

// A row of amounts taken from a month series of a schedule.
struct SeriesRow {
    int y;
    Fill fill;
    Ink ink;
    MonthSeries CreditSchedule::*series;
    int width;
};

void addSeriesCells(Sheet& sheet, const CreditSchedule& schedule, std::span<const SeriesRow> rows,
                    int x, int m) {
    for (const SeriesRow& r : rows) {
        const MonthSeries& series = schedule.*r.series;
        // The costs so far are carried past the last month; every other value is 0 there.
        const double value = r.series == &CreditSchedule::cumulativePayment
                                 ? carriedValue(series, m)
                                 : monthValue(series, m);
        sheet.cells.push_back({x, r.y, r.fill, r.ink, wholeDmText(value, r.width)});
    }
}

} // namespace

ScrollRange courseScrollRange(const ScheduleSet& set) {
    const int months = set.FinancingMonths();
    return {1, months < 6 ? 1 : months - 4, kSheetColumns};
}

ScrollRange creditTableScrollRange(const ScheduleSet& set, const CreditSchedule& schedule) {
    const int s = schedule.startMonth.months() - set.FinancingStart().months();
    return {s + 1, s + 1 + std::max(1, schedule.durationMonths - 5), kSheetColumns};
}

bool CourseScroll::notify(ScrollNotice notice, int barPosition) {
    if (notice == ScrollNotice::ThumbTrack)
        return false;
    if (ignoreNext_ || notice == ScrollNotice::EndScroll) {
        ignoreNext_ = false;
        return false;
    }
    position_ = clampedPosition(barPosition, range_);
    ignoreNext_ = true;
    return true;
}

std::vector<std::int32_t> yearlyTaxSavings(const TaxInputs& in) {
    std::vector<std::int32_t> yearly(kYearIndexCount);
    for (int a = 0; a < kYearIndexCount; ++a)
        yearly[std::size_t(a)] = YearlyTaxSaving(in, a + 1);
    return yearly;
}

std::int32_t monthlyTaxSavingOf(const std::vector<std::int32_t>& yearly, MonthDate financingStart,
                                int m) {
    const int start = financingStart.months();
    const int a = (start + m) / 12 - start / 12;
    if (a < 0 || a >= static_cast<int>(yearly.size()))
        return 0;
    const int months = a == 0 ? 12 - start % 12 : 12;
    return yearly[std::size_t(a)] / months;
}

std::string courseMonthText(MonthDate financingStart, int m) {
    return formatDate(MonthDate(financingStart.months() + m), DateForm::MonthYear4);
}

std::int32_t wholeDm(double value) {
    const double rounded = roundHalfEven(value);
    // Beyond 32 bits only in a broken schedule; the text then shows the limit.
    return rounded >= 2147483647.0    ? 2147483647
           : rounded <= -2147483647.0 ? -2147483647
                                      : std::int32_t(rounded);
}

std::string wholeDmText(double value, int width) {
    std::string text = formatNumber(wholeDm(value), 0);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

double monthValue(const MonthSeries& series, int m) {
    return m >= 0 && m <= kLastMonthIndex ? series[std::size_t(m)].toDouble() : 0.0;
}

double carriedValue(const MonthSeries& series, int m) {
    return series[std::size_t(std::clamp(m, 0, kLastMonthIndex))].toDouble();
}

std::vector<RowButton> courseOverviewButtons(const ScheduleSet& set) {
    std::vector<RowButton> buttons{{30, sheetRowY(9), 0}};
    for (int n = 0; n < set.count(); ++n)
        buttons.push_back({30, sheetRowY(n + 1), n + 1});
    return buttons;
}

std::vector<RowButton> courseTableButtons(const ScheduleSet& set) {
    std::vector<RowButton> buttons;
    for (int n = 0; n < set.count(); ++n)
        buttons.push_back({47, sheetRowY(n + 1), n + 1});
    return buttons;
}

Sheet courseSheet(const CourseInputs& in, int position) {
    const ScheduleSet& set = in.schedules;
    Sheet sheet;
    const std::span<const CreditSchedule> credits = set.schedules();
    for (int n = 0; n < static_cast<int>(credits.size()); ++n) {
        sheet.boxes.push_back({84, sheetRowY(n + 1), 120, kCellHeight, alternating(n)});
        sheet.texts.push_back(
            {89, sheetRowY(n + 1), Ink::Black, creditLabel(credits[std::size_t(n)])});
    }
    sheet.texts.push_back({47, sheetRowY(9), Ink::Black, "Gesamtbelastung"});
    sheet.texts.push_back({47, sheetRowY(10), Ink::Black, "Steuerersparnis"});
    sheet.texts.push_back({34, sheetRowY(12), Ink::Black, "Restschuld"});
    sheet.texts.push_back({34, sheetRowY(13), Ink::Black, "Kreditkosten"});
    sheet.texts.push_back({34, sheetRowY(15), Ink::Black, "Vergleichsmiete"});
    sheet.texts.push_back({34, sheetRowY(16), Ink::Black, "Summe Vgl. Miete"});
    for (int y : {sheetRowY(8) + 8, sheetRowY(8) + 10, sheetRowY(14) + 8, sheetRowY(14) + 10})
        sheet.lines.push_back({29, 599, y});

    const CreditSchedule& sum = set.sum();
    sheet.cells.reserve(std::size_t(kSheetColumns) * (credits.size() + 7));
    for (int c = 0; c < kSheetColumns; ++c) {
        const int m = position + c - 1;
        const int x = courseColumnX(c);
        sheet.cells.push_back(
            {x, sheetRowY(0), Fill::White, Ink::Black, courseMonthText(set.FinancingStart(), m)});
        for (int n = 0; n < static_cast<int>(credits.size()); ++n)
            sheet.cells.push_back({x, sheetRowY(n + 1), alternating(n), Ink::Black,
                                   wholeDmText(monthValue(credits[std::size_t(n)].payment, m), 7)});
        static constexpr SeriesRow kSumPayment[] = {
            {sheetRowY(9), Fill::White, Ink::Blue, &CreditSchedule::payment, 7}};
        static constexpr SeriesRow kSumDebtAndCosts[] = {
            {sheetRowY(12), Fill::White, Ink::Red, &CreditSchedule::residualDebt, 9},
            {sheetRowY(13), Fill::White, Ink::Black, &CreditSchedule::cumulativePayment, 9}};
        addSeriesCells(sheet, sum, kSumPayment, x, m);
        const std::int32_t saving =
            monthlyTaxSavingOf(in.yearlyTaxSavings, set.FinancingStart(), m);
        sheet.cells.push_back({x, sheetRowY(10), Fill::White, saving < 0 ? Ink::Red : Ink::Green,
                               wholeDmText(saving, 7)});
        addSeriesCells(sheet, sum, kSumDebtAndCosts, x, m);
        sheet.cells.push_back({x, sheetRowY(15), Fill::White, Ink::Blue,
                               wholeDmText(ComparisonRent(in.property, m), 9)});
        sheet.cells.push_back({x, sheetRowY(16), Fill::White, Ink::Black,
                               wholeDmText(ComparisonRentSum(in.property, m), 9)});
    }
    return sheet;
}

std::string creditTableCaption(const CreditSchedule& schedule) {
    return "Monatliche Belastung durch den " + creditLabel(schedule);
}

std::string durationText(int months) {
    const int years = months / 12;
    const int rest = months % 12;
    std::string text;
    if (years == 1)
        text = "einem Jahr";
    else if (years > 1)
        text = std::to_string(years) + " Jahren";
    if (years > 0 && rest > 0)
        text += " und ";
    if (rest == 1)
        text += "einem Monat";
    else if (rest > 1)
        text += std::to_string(rest) + " Monaten";
    return text;
}

std::array<std::string, 3> creditDescription(const CreditSchedule& schedule) {
    std::string kind;
    switch (scheduleKindByte(schedule.settlementCode)) {
    case 1:
        kind = "Dieser Kredit ist ein Hypothekendarlehen mit Zinsbindung.";
        break;
    case 2:
        kind = "Dieser Kredit ist ein Hypothekendarlehen mit variablem Zinssatz.";
        break;
    case 3:
        kind = "Dieser Kredit ist ein Bauspardarlehen.";
        break;
    case 4:
        kind = "Dieser Kredit ist eine Lebensversicherung.";
        break;
    default:
        kind = "???";
        break;
    }
    return {kind, "Der Kreditbetrag beträgt DM " + amount(schedule.loanAmount, 0) + ".",
            "Dieser Kredit hat eine Laufzeit von " + durationText(schedule.durationMonths) + "."};
}

Sheet creditTableSheet(const ScheduleSet& set, int n, int position) {
    Sheet sheet;
    const CreditSchedule* found = set.schedule(n);
    if (!found)
        return sheet;
    const CreditSchedule& schedule = *found;
    sheet.boxes.push_back({61, sheetRowY(2) - 2, 517, 85, Fill::LightGrey});
    const std::array<std::string, 3> description = creditDescription(schedule);
    for (int line = 0; line < 3; ++line)
        sheet.texts.push_back(
            {66, sheetRowY(3 + line) - 2, Ink::Black, description[std::size_t(line)]});
    const bool lifeInsurance =
        scheduleKindByte(schedule.settlementCode) == int(ScheduleKind::LifeInsurance);
    const char* labels[] = {"Zahlung", lifeInsurance ? "LV-Beitrag" : "Tilgung", "Zinsen",
                            "Restschuld", "Kreditkosten"};
    for (int r = 0; r < 5; ++r)
        sheet.texts.push_back({43, sheetRowY(9 + r) + 8, Ink::Black, labels[r]});

    sheet.cells.reserve(std::size_t(kSheetColumns) * 6);
    for (int c = 0; c < kSheetColumns; ++c) {
        const int m = position + c - 1;
        const int x = creditTableColumnX(c);
        static constexpr SeriesRow kRows[] = {
            {sheetRowY(9) + 8, Fill::LightGrey, Ink::Black, &CreditSchedule::payment, 7},
            {sheetRowY(10) + 8, Fill::White, Ink::Black, &CreditSchedule::repayment, 7},
            {sheetRowY(11) + 8, Fill::LightGrey, Ink::Black, &CreditSchedule::interest, 7},
            {sheetRowY(12) + 8, Fill::White, Ink::Red, &CreditSchedule::residualDebt, 9},
            {sheetRowY(13) + 8, Fill::LightGrey, Ink::Blue, &CreditSchedule::cumulativePayment, 9}};
        sheet.cells.push_back({x, sheetRowY(8) - 2, Fill::White, Ink::Black,
                               courseMonthText(set.FinancingStart(), m)});
        addSeriesCells(sheet, schedule, kRows, x, m);
    }
    return sheet;
}

} // namespace domora

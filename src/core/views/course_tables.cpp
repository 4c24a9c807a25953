#include "core/views/course_tables.h"

#include "core/evaluations/comparison_rent.h"

namespace domora {
namespace {

std::string dm(double value) {
    return std::to_string(wholeDm(value));
}

// The months that the columns show from the first scroll position to the last.
int lastShownMonth(const ScrollRange& range) {
    return range.maximum + kSheetColumns - 2;
}

} // namespace

SpreadsheetTable courseTable(const CourseInputs& in) {
    const ScheduleSet& set = in.schedules;
    SpreadsheetTable t;
    t.header.emplace_back("Monat");
    for (const CreditSchedule& credit : set.schedules())
        t.header.push_back(credit.title + ". Kredit");
    for (const char* label : {"Gesamtbelastung", "Steuerersparnis", "Restschuld", "Kreditkosten",
                              "Vergleichsmiete", "Summe Vgl. Miete"})
        t.header.emplace_back(label);
    const CreditSchedule& sum = set.sum();
    const ScrollRange range = courseScrollRange(set);
    for (int m = range.minimum - 1; m <= lastShownMonth(range); ++m) {
        std::vector<std::string> row{courseMonthText(set.FinancingStart(), m)};
        for (const CreditSchedule& credit : set.schedules())
            row.push_back(dm(monthValue(credit.payment, m)));
        row.push_back(dm(monthValue(sum.payment, m)));
        row.push_back(
            std::to_string(monthlyTaxSavingOf(in.yearlyTaxSavings, set.FinancingStart(), m)));
        row.push_back(dm(monthValue(sum.residualDebt, m)));
        row.push_back(dm(carriedValue(sum.cumulativePayment, m)));
        row.push_back(dm(ComparisonRent(in.property, m)));
        row.push_back(dm(ComparisonRentSum(in.property, m)));
        t.rows.push_back(std::move(row));
    }
    return t;
}

SpreadsheetTable creditTable(const ScheduleSet& set, int n) {
    SpreadsheetTable t;
    const CreditSchedule* schedule = set.schedule(n);
    if (!schedule)
        return t;
    const bool lifeInsurance =
        scheduleKindByte(schedule->settlementCode) == int(ScheduleKind::LifeInsurance);
    t.header = {"Monat",  "Zahlung",    lifeInsurance ? "LV-Beitrag" : "Tilgung",
                "Zinsen", "Restschuld", "Kreditkosten"};
    const ScrollRange range = creditTableScrollRange(set, *schedule);
    for (int m = range.minimum - 1; m <= lastShownMonth(range); ++m)
        t.rows.push_back(
            {courseMonthText(set.FinancingStart(), m), dm(monthValue(schedule->payment, m)),
             dm(monthValue(schedule->repayment, m)), dm(monthValue(schedule->interest, m)),
             dm(monthValue(schedule->residualDebt, m)),
             dm(carriedValue(schedule->cumulativePayment, m))});
    return t;
}

} // namespace domora

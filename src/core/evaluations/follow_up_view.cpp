#include "core/evaluations/follow_up_view.h"

#include "core/base/notation.h"
#include "core/base/spreadsheet_csv.h"

namespace domora {

std::string groupedAmountText(double value, int decimals) {
    std::string text = csvNumber(value, decimals);
    const std::size_t first = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find(',');
    if (end == std::string::npos)
        end = text.size();
    for (std::size_t at = end; at > first + 3; at -= 3)
        text.insert(at - 3, 1, '.');
    return text;
}

FollowUpView followUpView(const std::vector<FollowUpCredit>& credits) {
    FollowUpView view;
    // Two lines each, so that the columns stay as narrow as their figures.
    view.headings = {"Kredit",           "Ende der\nZinsbindung",
                     "Restschuld\nDM",   "Tilgung\n%",
                     "Zinssatz\n%",      "Rate\nDM",
                     "Monate",           "Zinsen\nDM",
                     "Gesamtkosten\nDM", "Restschuld\ndanach DM"};
    for (const FollowUpCredit& f : credits) {
        const bool mortgage = f.kind == CreditKind::Mortgage;
        bool first = true;
        for (const FollowUpRow& r : f.rows) {
            FollowUpViewRow row;
            row.estimated = r.step == 0;
            row.firstOfCredit = first;
            if (first)
                row.cells = {std::to_string(f.slot) + ". Kredit",
                             formatDate(MonthDate(f.fixedEnd.raw - 1), DateForm::MonthYear4),
                             groupedAmountText(f.residualDebt, 2),
                             mortgage ? groupedAmountText(f.repaymentRate, 2) : std::string()};
            else
                row.cells = {"", "", "", ""};
            row.cells.push_back(groupedAmountText(r.rate, 2) + (row.estimated ? " *" : ""));
            row.cells.push_back(groupedAmountText(r.instalment, 2));
            row.cells.push_back(std::to_string(r.months));
            row.cells.push_back(groupedAmountText(r.totalInterest, 2));
            row.cells.push_back(groupedAmountText(r.totalCost, 2));
            row.cells.push_back(groupedAmountText(r.residualLeft, 2));
            view.rows.push_back(std::move(row));
            first = false;
        }
    }
    return view;
}

} // namespace domora

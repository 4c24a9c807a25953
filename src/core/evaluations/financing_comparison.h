#pragma once
// The comparison of financings: up to three columns of texts, the first for the plan's
// picked financing, each further pick of a financing filling the next column in turn (the
// third pick overwrites the first column). A column recomputes the schedules of its
// financing; the tax basis stays the one prepared when the comparison opened.

#include <array>
#include <string>

#include "core/base/dialogue.h"
#include "core/credit/financing_rate.h"
#include "core/plan/plan_entry.h"
#include "core/shell/workspace.h"

namespace domora {

// Each text at most 12 characters, but the whole name beside the cut one.
struct ComparisonColumn {
    std::string name;
    std::string fullName; // what a window shows (shortened in its middle where it must)
    std::string loanSum;
    std::string start;    // MM/YYYY
    std::string duration; // "25J / 6M"
    std::string maxMonthlyPayment;
    std::string residualAfter5Years;
    std::string totalTaxSaving;
    std::string totalCost;
    // The effective rate of all the financing's credits together, "8,30 %"; empty when it
    // has none.
    std::string effectiveRate;
};

inline constexpr int kComparisonColumns = 3;
inline constexpr std::size_t kComparisonTextChars = 12;

class FinancingComparison {
public:
    // Column 0 for the plan's picked financing. The workspace's evaluation must have been
    // prepared (prepareEvaluation).
    void setUp(Workspace& workspace, UserDialogue& dialogue);
    // A financing entry picked from the list: the next column. The plan's pick of the
    // financing area is replaced while the column is computed and then put back; the
    // workspace's schedules stay those of the picked entry. Entries of another area are
    // ignored.
    void pick(Workspace& workspace, const PlanEntry& financing, UserDialogue& dialogue);

    // The columns 0 .. lastColumn() hold texts.
    int lastColumn() const { return last_; }
    int currentColumn() const { return col_; }
    const ComparisonColumn& column(int i) const { return columns_[std::size_t(i)]; }

private:
    void computeColumn(Workspace& workspace, UserDialogue& dialogue);

    std::array<ComparisonColumn, kComparisonColumns> columns_;
    int col_ = 0;
    int last_ = 0;
};

// A financing's effective rate as the comparison and the financing view show it.
std::string effectiveRateText(const FinancingRate& rate);

// The texts of a column for the financing that the workspace's plan has picked.
ComparisonColumn comparisonColumnOf(Workspace& workspace, UserDialogue& dialogue);

} // namespace domora

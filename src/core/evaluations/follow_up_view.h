#pragma once
// The texts of the follow-up financing window: one row per credit and rate, the credit's
// figures on its first row only, amounts and rates in German notation to the pfennig and the
// hundredth of a percent.

#include <string>
#include <string_view>
#include <vector>

#include "core/evaluations/follow_up_financing.h"

namespace domora {

inline constexpr std::string_view kFollowUpCaption = "Anschlussfinanzierung";
inline constexpr std::string_view kFollowUpNone = "Keine Zinsbindung endet mit einer Restschuld.";
inline constexpr std::string_view kFollowUpEstimatedNote =
    "* geschätzter Zinssatz nach Ablauf der Zinsbindung";

struct FollowUpViewRow {
    std::vector<std::string> cells; // one per heading
    bool estimated = false;         // the rate the credit estimates: marked with "*"
    bool firstOfCredit = false;
};

struct FollowUpView {
    std::vector<std::string> headings; // of two lines, "\n" between them
    std::vector<FollowUpViewRow> rows;
};

FollowUpView followUpView(const std::vector<FollowUpCredit>& credits);

// "1.234.567,89", "-0,50": a fixed-point amount with "." between thousands.
std::string groupedAmountText(double value, int decimals);

} // namespace domora

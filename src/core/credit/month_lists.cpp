#include "core/credit/month_lists.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/base/notation.h"

namespace domora {

namespace {

using C = MonthValueControl;

// Blanks between the month and the value, by the month's width (1, 2, 3 digits).
std::string_view gapOf(MonthListStyle style, int month) {
    static constexpr std::array<std::string_view, 3> kRates{
        "                       ", "                     ", "                   "};
    static constexpr std::array<std::string_view, 3> kMortgage{"                ", "              ",
                                                               "            "};
    static constexpr std::array<std::string_view, 3> kBuildingSavings{
        "                ", "             ", "           "};
    const std::size_t width = month < 10 ? 0 : month < 100 ? 1 : 2;
    switch (style) {
    case MonthListStyle::Rates:
        return kRates[width];
    case MonthListStyle::MortgageRepayments:
        return kMortgage[width];
    case MonthListStyle::BuildingSavingsRepayments:
        return kBuildingSavings[width];
    }
    return kRates[width];
}

constexpr std::array<ControlSpec, 3> controlsWith(int maxChars) {
    return {{
        {.number = C::Prompt, .kind = ControlKind::Caption, .row = 0},
        {.number = C::Value,
         .kind = ControlKind::Text,
         .row = 1,
         .widthChars = 16,
         .maxChars = maxChars},
        {.number = C::AllFollowing,
         .kind = ControlKind::CheckBox,
         .label = "Alle nachfolgenden Werte ändern",
         .row = 2,
         .column = 0},
    }};
}
constexpr auto kNarrowControls = controlsWith(MonthValuePage::kNarrowEditChars);
constexpr auto kWideControls = controlsWith(MonthValuePage::kWideEditChars);

} // namespace

std::string monthListLine(MonthListStyle style, int month, std::int32_t value) {
    const int decimals = style == MonthListStyle::Rates ? 2 : 0;
    return std::to_string(month) + std::string(gapOf(style, month)) +
           formatNumber(value, decimals);
}

std::vector<std::string> monthListLines(MonthListStyle style, const MonthList& list,
                                        std::size_t count) {
    std::vector<std::string> lines;
    count = std::min(count, list.size());
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(monthListLine(style, static_cast<int>(i) + 1, list[i]));
    return lines;
}

MonthValuePage::MonthValuePage(WizardEnv& env, MonthValueCopy& copy, bool rate, bool wideEdit)
    : WizardPage(env, copy, 1, 1, env.help.current()), rate_(rate), wideEdit_(wideEdit) {}

std::span<const ControlSpec> MonthValuePage::controls() const {
    if (wideEdit_)
        return kWideControls;
    return kNarrowControls;
}

std::string_view MonthValuePage::dialogTitle() const {
    return rate_ ? "Neuer Zinssatz" : "Sondertilgung";
}

void MonthValuePage::showFields() {
    form().setText(C::Prompt, rate_ ? "Bitte Wert in Prozent angeben:" : "Bitte Betrag angeben:");
    form().setText(C::Value, formatNumber(record().value, rate_ ? 2 : 0));
    form().setChecked(C::AllFollowing, record().allFollowing);
}

bool MonthValuePage::accept() {
    // The edit control takes no more characters than this.
    std::string text = form().text(C::Value);
    if (text.size() > maxChars())
        text.resize(maxChars());
    form().setText(C::Value, text);
    if (!fields().readRequiredNumber(C::Value, rate_ ? 2 : 0, record().value, NumberLimit::None))
        return false;
    record().allFollowing = form().checked(C::AllFollowing);
    return true;
}

bool editMonthValue(MonthList& list, int line, std::size_t end, bool rate, bool wideEdit,
                    UserDialogue& port, HelpContext& help, const NestedDialogRunner& run) {
    if (line < 0 || static_cast<std::size_t>(line) >= list.size() || !run)
        return false;
    const auto at = static_cast<std::size_t>(line);
    // Rates usually change for good, a special repayment is usually a single one.
    MonthValueCopy copy{list[at], rate};
    bool confirmed = false;
    WizardEnv env{port, help, {}};
    {
        WizardRun dialog(std::make_unique<MonthValuePage>(env, copy, rate, wideEdit),
                         WizardHooks{[&confirmed] { confirmed = true; }, {}});
        run(dialog);
    }
    if (!confirmed)
        return false;
    list[at] = copy.value;
    const std::size_t last = std::min(end, list.size());
    if (copy.allFollowing)
        for (std::size_t i = at + 1; i < last; ++i)
            list[i] = copy.value;
    return true;
}

} // namespace domora

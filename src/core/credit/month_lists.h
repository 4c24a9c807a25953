#pragma once
// The month lists of the credit dialogs: one line per month ("12   8,25"), and the small
// dialogs 303 "Neuer Zinssatz" and 304 "Sondertilgung" that change the value of one month
// and, when asked, of every later month too.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/credit/credit_conventions.h"
#include "core/forms/wizard_page.h"
#include "core/forms/wizard_run.h"

namespace domora {

// Which list a line belongs to: the blanks between month and value differ.
enum class MonthListStyle {
    Rates,                       // mortgage rates, building-society interim rates
    MortgageRepayments,          // mortgage special repayments
    BuildingSavingsRepayments,   // building-society special repayments
};

// Rates with two decimals, amounts without; month counts from 1.
std::string monthListLine(MonthListStyle style, int month, std::int32_t value);
// The lines of months 1 to `count` (at most the 480 of the list).
std::vector<std::string> monthListLines(MonthListStyle style, const MonthList& list,
                                        std::size_t count);

inline constexpr int kNewRateDialog = 303;
inline constexpr int kSpecialRepaymentDialog = 304;

struct MonthValueControl {
    enum Id : int {
        Value = 301,
        AllFollowing = 302, // "Alle nachfolgenden Werte ändern"
        Prompt = 3030,
    };
};

// What the dialog edits: the value and whether the later months follow it.
struct MonthValueCopy {
    std::int32_t value = 0;
    bool allFollowing = false;
};

// Dialog 303 (a rate, two decimals, the check box preset) or 304 (an amount in DM, the
// check box clear). The edit takes 9 characters in the mortgage dialog, 39 in the
// building-society dialog.
class MonthValuePage : public WizardPage<MonthValueCopy> {
public:
    MonthValuePage(WizardEnv& env, MonthValueCopy& copy, bool rate, bool wideEdit);

    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    int dialog() const override { return rate_ ? kNewRateDialog : kSpecialRepaymentDialog; }
    std::string_view dialogTitle() const override;
    bool accept() override;
    std::size_t maxChars() const { return wideEdit_ ? kWideEditChars : kNarrowEditChars; }
    static constexpr std::size_t kNarrowEditChars = 9;
    static constexpr std::size_t kWideEditChars = 39;

protected:
    void showFields() override;

private:
    bool rate_;
    bool wideEdit_;
};

// Runs a dialog to completion: the windows show it modally, tests press its buttons.
using NestedDialogRunner = std::function<void(WizardRun&)>;

// Opens dialog 303 or 304 on month index `line` (0-based) of `list`; on OK stores the value,
// and with "Alle nachfolgenden Werte ändern" the same value into every later month up to
// (not including) index `end`. True on OK.
bool editMonthValue(MonthList& list, int line, std::size_t end, bool rate, bool wideEdit,
                    UserDialogue& port, HelpContext& help, const NestedDialogRunner& run);

} // namespace domora

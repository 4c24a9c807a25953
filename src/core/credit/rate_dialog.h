#pragma once
// What the two effective-rate dialogs of a mortgage share. Each is one page over a working
// copy of some of the credit's values, run as a plain dialog (a run of one page) with OK,
// compute and Cancel: OK computes once more and stores the copy into the credit, Cancel
// leaves the credit as it was.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/credit/effective_rate.h"
#include "core/credit/mortgage_credit.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"

namespace domora {

// The help topic of both dialogs.
inline constexpr int kEffectiveRateHelp = 4001;

// The caption of the credit dialogs' messages, and the two that concern the rates.
inline constexpr std::string_view kCreditMessageCaption = "Domora";
inline constexpr std::string_view kCheckInputText = "Eingabewert überprüfen !";
inline constexpr std::string_view kTooManyRepaymentsText =
    "Anzahl der Tilgungs-\n\rverrechnungen zu hoch !";

// The settlement scheme of a mortgage, as the effective-rate engine takes it.
RateTerms mortgageRateTerms(const MortgageCredit& credit);

// The true effective rate of a mortgage as it stands: its fees and other costs taken off its
// payout rate as if they were disagio (what page 2 of the mortgage dialog shows).
RateResult mortgageTrueEffectiveRate(const MortgageCredit& credit);

// round(part * 10000 / whole), an exact half to the even neighbour, held within 32 bits:
// a payout rate from payout and loan, or a loan from payout and payout rate. whole > 0.
std::int32_t perTenThousandOf(std::int64_t part, std::int64_t whole);

template <class Copy> class RateDialogPage : public WizardPage<Copy> {
public:
    RateDialogPage(WizardEnv& env, Copy& copy)
        : WizardPage<Copy>(env, copy, 1, 1, kEffectiveRateHelp) {}

    PageButtons buttons() const override { return {.ok = true, .calc = true}; }

protected:
    // A figure that can come out negative (a payout above the loan) shows as an empty
    // field, as every negative value does, rather than leaving the last figure standing.
    void showOrClear(int control, int decimals, std::int32_t value) {
        if (value < 0)
            this->form().setText(control, {});
        else
            this->fields().showNumber(control, decimals, value);
    }
    // Figures the computation cannot go on with: a beep and the field to mend focused.
    bool refuse(int control) {
        this->env().port.beep();
        this->fields().focusField(control);
        return false;
    }
    // A settlement scheme the engine cannot rate (the credit dialog's page 2 refuses it
    // before it opens these dialogs).
    bool refuseTerms(RateError error) {
        UserDialogue& port = this->env().port;
        port.beep();
        port.message(error == RateError::RepaymentsMoreOftenThanInstalments ? kTooManyRepaymentsText
                                                                            : kCheckInputText,
                     kCreditMessageCaption, Buttons::Ok, Icon::Exclamation);
        return false;
    }
};

// One opening of a rate dialog on a credit: the working copy, the page and its run.
// `Copy` has `static Copy of(const MortgageCredit&)` and `void storeInto(MortgageCredit&)`.
template <class Copy, class Page> class RateDialog {
public:
    // Sets up the page; the credit must outlive the dialog.
    RateDialog(MortgageCredit& credit, UserDialogue& port, HelpContext& help)
        : credit_(credit), copy_(Copy::of(credit)), env_{port, help, {}},
          run_(std::make_unique<Page>(env_, copy_),
               WizardHooks{[this] { copy_.storeInto(credit_); }, {}}) {}
    RateDialog(const RateDialog&) = delete;
    RateDialog& operator=(const RateDialog&) = delete;

    WizardRun& run() { return run_; }
    WizardOutcome outcome() const { return run_.outcome(); }
    // What the dialog works on; the credit gets it on OK.
    const Copy& copy() const { return copy_; }
    Form& form() { return run_.page(0).form(); }

private:
    MortgageCredit& credit_;
    Copy copy_;
    WizardEnv env_;
    // Last, so that the page (which refers to the copy and the environment) goes first.
    WizardRun run_;
};

} // namespace domora

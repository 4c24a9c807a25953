#pragma once
// The two-page dialogs of the three credit kinds: mortgage 300 with 301 (fixed rate) or 302
// (variable rate), building-society loan 310/311, life-insurance loan 320/321. All pages of
// one dialog edit the same working copy of the credit; OK on page 2 puts it into the slot,
// Cancel on either page drops it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/credit/credit_list.h"
#include "core/credit/lender_database.h"
#include "core/credit/month_lists.h"
#include "core/credit/rate_dialog.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_page.h"
#include "core/forms/wizard_run.h"

namespace domora {

// What the credit dialogs need of the program around them.
struct CreditDialogServices {
    // Runs a dialog opened from a page (303 to 306, and the credit dialogs themselves from
    // the credits dialog) until it ends.
    NestedDialogRunner runNested;
    // The lenders' conditions library (button 218); null: there is none.
    LenderLibrary* lenders = nullptr;
    // The data directory, ending in '/'.
    std::string dataPath;
    // The plan's modified flag: every OK of a credit dialog sets it.
    std::function<void()> markModified;
};

// The messages of the credit dialogs (caption kCreditMessageCaption, exclamation mark).
inline constexpr std::string_view kCheckInputsText = "Eingabewerte überprüfen !";
inline constexpr std::string_view kTooManyInterestSettlementsText =
    "Anzahl der Zinsverrechnungen zu hoch !";
inline constexpr std::string_view kBalanceTooLowText =
    "Bausparguthaben zu gering !\n\n\rEntweder zwischenfinanzieren oder korrigierte Werte eingeben";
inline constexpr std::string_view kInterimMonthsMissingText =
    "Anzahl der Monate für die Zwischenfinanzierung angeben !";
inline constexpr std::string_view kPayoutRateOrDisagioText =
    "Entweder Auszahlungssatz oder Disagio angeben !";

// Help topics of the pages.
struct CreditHelp {
    enum Id : int {
        MortgagePage1 = 4000,
        MortgageFixedPage2 = 4002,
        MortgageVariablePage2 = 4004,
        BuildingSavingsPage1 = 4008,
        BuildingSavingsPage2 = 4009,
        LifeInsurancePage1 = 4011,
        LifeInsurancePage2 = 4012,
        CreditsDialog = 4013,
    };
};

// Control numbers the pages share.
struct CreditButton {
    enum Id : int {
        ChangeValue = 216,    // mortgage page 2: dialog 305
        TrueRate = 217,       // mortgage page 1: dialog 306
        LenderDatabase = 218, // page 1 of each kind
    };
};

// The stored period (months between events) of the radio buttons "12", "4", "1" (in that
// order, from `first` on), and back.
std::int32_t periodOfRadio(int offset);
int radioOfPeriod(std::int32_t period);

// A page of a credit dialog. Public so that a page 2 can have page 1 show the working copy
// again after a dialog it opened changed it.
template <Credit T> class CreditPage : public WizardPage<T> {
public:
    CreditPage(WizardEnv& env, T& credit, CreditDialogServices& services, int dialog,
               std::string_view title, int help, int pageNumber)
        : WizardPage<T>(env, credit, pageNumber, 2, help), services_(services), dialog_(dialog),
          title_(title) {}

    int dialog() const override { return dialog_; }
    std::string_view dialogTitle() const override { return title_; }
    PageButtons buttons() const override {
        if (this->pageNumber() == 1)
            return {.next = true, .calc = true};
        return {.ok = true, .back = true, .calc = true};
    }
    // Shows the working copy in the fields again.
    void reload() { this->showFields(); }

protected:
    CreditDialogServices& services() { return services_; }

    // A figure that may come out negative shows as an empty field.
    void showOrClear(int control, int decimals, std::int32_t value) {
        if (value < 0)
            this->form().setText(control, {});
        else
            this->fields().showNumber(control, decimals, value);
    }
    // One of the dialogs' messages, after a beep; the check fails.
    bool fail(std::string_view text, int focus = 0) {
        UserDialogue& port = this->env().port;
        port.beep();
        if (focus != 0)
            this->fields().focusField(focus);
        port.message(text, kCreditMessageCaption, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // A field the computation needs but the user left empty: the input framework's prompt.
    bool prompt(int control);
    // A figure the computation cannot go on with (it would divide by zero): a beep and the
    // field focused.
    bool refuse(int control) {
        this->env().port.beep();
        this->fields().focusField(control);
        return false;
    }

    // Payout amount, loan, payout rate and disagio completed from what was given (mortgage
    // and life insurance page 1).
    struct PayoutControls {
        int payout, loan, payoutRate, disagio;
    };
    bool completePayout(std::int32_t& payout, std::int32_t& loan, std::int32_t& payoutRate,
                        std::int32_t& disagio, PayoutControls controls);

    // Button 218: lender values into the working copy, then shown and computed. What the
    // user typed on the page but has not computed yet stays, unless the lender's values
    // replace that very field.
    void fetchLenderValues(CreditKind kind) {
        const std::map<int, ControlState> typed = this->form().controls();
        const T before = this->record();
        if (!fetchLenderConditions(services_.lenders, databaseOpen_, kind, &this->record(),
                                   services_.dataPath)) {
            return;
        }
        const T taken = this->record();
        // The fields as the record showed them before and as it shows them now: a field
        // that shows the same did not get a lender's value.
        this->record() = before;
        this->showFields();
        const std::map<int, ControlState> shownBefore = this->form().controls();
        this->record() = taken;
        this->showFields();
        for (const auto& [control, state] : typed) {
            const auto was = shownBefore.find(control);
            if (was == shownBefore.end() || was->second.text != this->form().text(control) ||
                was->second.checked != this->form().checked(control))
                continue;
            this->form().setText(control, state.text);
            this->form().setChecked(control, state.checked);
        }
        this->accept();
        lenderValuesTaken(before);
    }
    // After the lender's values were computed; `before` is the working copy as it was.
    virtual void lenderValuesTaken(const T& before) { (void)before; }
    // Runs a dialog of the page (303 to 306) to its end.
    void runNested(WizardRun& run) {
        if (services_.runNested)
            services_.runNested(run);
    }

private:
    CreditDialogServices& services_;
    int dialog_;
    std::string_view title_;
    bool databaseOpen_ = false;
};

// One opening of a credit dialog on a slot of a financing: the working copy and the run of
// its pages. The copy is the slot's credit if it holds one of this kind, else a new credit
// whose payout is the amount still to be financed. OK on page 2 puts the copy into the slot
// (any credit there goes) and marks the plan modified.
template <Credit T> class CreditDialog {
public:
    CreditDialog(CreditList& list, int slot, std::int32_t stillToFinance, UserDialogue& port,
                 HelpContext& help, CreditDialogServices& services);
    CreditDialog(const CreditDialog&) = delete;
    CreditDialog& operator=(const CreditDialog&) = delete;

    WizardRun& run() { return *run_; }
    WizardOutcome outcome() const { return run_->outcome(); }
    T& workingCopy() { return *copy_; }

private:
    CreditList& list_;
    int slot_;
    std::unique_ptr<T> copy_;
    WizardEnv env_;
    // Last, so that the pages (which refer to the copy) go first.
    std::unique_ptr<WizardRun> run_;
};

// Control numbers of each page, for the windows and tests.
struct MortgageControl {
    enum Id : int {
        PayoutAmount = 301,
        LoanAmount = 302,
        NominalRate = 303,
        InitialRepayment = 304,
        PayoutRate = 305,
        Disagio = 306,
        FeesRate = 307,
        OtherCosts = 308,
        InsurancePremium = 309,
        VariableRate = 310,
        // page 2, fixed rate
        FixedRateMonths = 301,
        RateAfterFixed = 302,
        RepaymentAfterFixed = 303,
        ValueDate = 304,
        EffectiveRate = 305,
        TrueEffectiveRate = 306,
        Interest12 = 307,
        Interest1 = 309,
        Repayment12 = 310,
        Repayment1 = 312,
        Instalment12 = 313,
        Instalment1 = 315,
        // page 2, variable rate
        RateList = 301,
        FixedMonthlyRate = 302,
        RepaymentList = 303,
    };
};

struct BuildingSavingsControl {
    enum Id : int {
        Society = 301,
        ContractNumber = 302,
        ContractSum = 303,
        SavedBalance = 304,
        PayoutRate = 305,
        Disagio = 306,
        FeesRate = 307,
        OtherCosts = 308,
        MinimumSavings = 309,
        InterimFinancing = 310,
        InterimMonths = 311,
        Tariff = 312,
        // page 2
        RepaymentList = 301,
        InterimRateList = 302,
        LoanRate = 303,
        CreditInterestRate = 304,
        RepaymentRate = 305,
        InsurancePremium = 306,
        AllotmentDate = 307,
        InterimHeading = 297,
        InterimMonthCaption = 298,
        InterimRateCaption = 299,
    };
};

struct LifeInsuranceControl {
    enum Id : int {
        PayoutAmount = 301,
        LoanAmount = 302,
        NominalRate = 303,
        PayoutRate = 304,
        Disagio = 305,
        FeesRate = 306,
        // page 2
        FixedRateMonths = 301,
        RateAfterFixed = 302,
        Instalment12 = 303,
        Instalment1 = 305,
        TermYears = 306,
        InsuranceContribution = 307,
        ValueDate = 308,
        EffectiveRate = 309,
    };
};

// The first page of each kind's dialog over `credit`.
std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, MortgageCredit& credit,
                                                    CreditDialogServices& services);
std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, BuildingSavingsCredit& credit,
                                                    CreditDialogServices& services);
std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, LifeInsuranceCredit& credit,
                                                    CreditDialogServices& services);

template <Credit T>
CreditDialog<T>::CreditDialog(CreditList& list, int slot, std::int32_t stillToFinance,
                              UserDialogue& port, HelpContext& help, CreditDialogServices& services)
    : list_(list), slot_(slot), env_{port, help, {}} {
    if (const T* held = list.creditAt<T>(slot))
        copy_ = std::make_unique<T>(*held);
    else {
        copy_ = std::make_unique<T>();
        if constexpr (!std::is_same_v<T, BuildingSavingsCredit>)
            copy_->payoutAmount = stillToFinance;
    }
    WizardHooks hooks{[this] {
                          if constexpr (!std::is_same_v<T, BuildingSavingsCredit>)
                              completeFinancedAmount(*copy_);
                          list_.put(slot_, std::make_unique<T>(*copy_));
                      },
                      services.markModified};
    run_ = std::make_unique<WizardRun>(makeCreditFirstPage(env_, *copy_, services),
                                       std::move(hooks));
}

} // namespace domora

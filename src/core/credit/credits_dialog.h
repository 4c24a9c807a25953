#pragma once
// The credits dialog "Kredite" (200): what is still to be financed and the six credit slots
// of one financing. It works on a copy of the financing's list; OK hands the copy back, Cancel
// drops it (and takes back the modified mark the credit dialogs set, if the plan had none).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/credit/credit_dialogs.h"
#include "core/credit/financing_summary.h"

namespace domora {

inline constexpr int kCreditsDialog = 200;

struct CreditsControl {
    enum Id : int {
        Slots = 102,
        Mortgage = 105,        // "Hypothek "
        BuildingSavings = 106, // "Bausparvertrag"
        LifeInsurance = 107,   // "Lebensversicherung"
        Edit = 201,
        Equity = 202,
        NeededLoanSum = 203,
        StillToFinance = 204,
        EquityShare = 205,
        TotalCosts = 206,
        Delete = 209,
        FirstMarker = 210, // 210 to 215: shown while the slot holds a credit
    };
};

inline constexpr std::string_view kKindChangeQuestion =
    "Diesem Darlehen wurde schon ein anderer Typ zugeordnet !\n\r\n         Ändern ?";
// "Kredit 3 löschen?"
std::string deleteCreditQuestion(int slot);

// The picks the summary is computed from (null: the area has no pick) and the plan's flag.
struct CreditsDialogContext {
    const PersonRecord* person = nullptr;
    const PropertyRecord* property = nullptr;
    bool& modified;
};

class CreditsPage;

class CreditsDialog {
public:
    // `source` is the financing's list (null for a new financing: an empty list).
    CreditsDialog(const CreditList* source, std::string_view entryName, CreditsDialogContext context,
                  UserDialogue& port, HelpContext& help, CreditDialogServices& services);
    ~CreditsDialog();
    CreditsDialog(const CreditsDialog&) = delete;
    CreditsDialog& operator=(const CreditsDialog&) = delete;

    WizardRun& run() { return *run_; }
    WizardOutcome outcome() const { return run_->outcome(); }
    // The working list; valid until taken.
    CreditList& workingList() { return *working_; }
    // After OK (once): the edited list for the financing entry. Null otherwise.
    std::unique_ptr<CreditList> takeList();

private:
    std::unique_ptr<CreditList> working_;
    CreditsDialogContext context_;
    bool wasUnmodified_;
    WizardEnv env_;
    CreditDialogServices services_;
    std::unique_ptr<WizardRun> run_;
};

// The dialog's one page: the summary texts, the slot list and its buttons.
class CreditsPage : public WizardPage<CreditList> {
public:
    CreditsPage(WizardEnv& env, CreditList& list, const CreditsDialogContext& context,
                CreditDialogServices& services, std::string title);

    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    int dialog() const override { return kCreditsDialog; }
    std::string_view dialogTitle() const override { return title_; }
    // OK: the figures once more.
    bool accept() override;
    void command(int control) override;
    void selectionChanged(int control) override;

    int selectedSlot() const { return form().selected(CreditsControl::Slots) + 1; }
    FinancingSummary summary() const;

protected:
    void showFields() override;

private:
    void recompute();
    void checkKindOf(int slot);
    void edit();
    void remove();
    template <Credit T> void runCreditDialog(int slot);

    const CreditsDialogContext& context_;
    CreditDialogServices& services_;
    std::string title_;
};

} // namespace domora

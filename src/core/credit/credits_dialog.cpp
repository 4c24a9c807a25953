#include "core/credit/credits_dialog.h"

#include <array>

#include "core/base/application_title.h"
#include "core/base/notation.h"
#include "core/base/profile_file.h"

namespace domora {

namespace {

using C = CreditsControl;

constexpr int kFigureWidth = 12;
// The caption holds the entry's name up to this many characters.
constexpr std::size_t kCaptionChars = 20;

constexpr ControlSpec figure(int n, std::string_view label, std::string_view unit, int row,
                             int decimals = 0) {
    return {.number = n,
            .kind = ControlKind::Total,
            .label = label,
            .unit = unit,
            .row = row,
            .widthChars = kFigureWidth,
            .decimals = decimals};
}

constexpr std::array<ControlSpec, 12> kControls{{
    figure(C::TotalCosts, "Gesamtkosten des Objekts", "DM", 0),
    figure(C::Equity, "Eigenkapital", "DM", 1),
    figure(C::NeededLoanSum, "Benötigte Darlehenssumme", "DM", 2),
    figure(C::StillToFinance, "Noch zu finanzieren", "DM", 3),
    figure(C::EquityShare, "Eigenkapital - anteil:", "%", 4, 2),
    {.number = C::Slots,
     .kind = ControlKind::List,
     .row = 5,
     .column = 0,
     .rows = 6,
     .markers = C::FirstMarker},
    {.number = 1020, .kind = ControlKind::Caption, .label = "Art des Kredits:", .row = 5,
     .column = 1, .cells = 0},
    {.number = C::Mortgage, .kind = ControlKind::Radio, .label = "Hypothek ", .row = 6,
     .column = 1, .group = C::Mortgage},
    {.number = C::BuildingSavings, .kind = ControlKind::Radio, .label = "Bausparvertrag",
     .row = 7, .column = 1, .group = C::Mortgage},
    {.number = C::LifeInsurance, .kind = ControlKind::Radio, .label = "Lebensversicherung",
     .row = 8, .column = 1, .group = C::Mortgage},
    {.number = C::Edit, .kind = ControlKind::Button, .label = "Bearbeiten", .row = 9,
     .column = 1, .icon = "edit"},
    {.number = C::Delete, .kind = ControlKind::Button, .label = "Löschen", .row = 10,
     .column = 1, .icon = "delete"},
}};


} // namespace

std::string deleteCreditQuestion(int slot) {
    return "Kredit " + std::to_string(slot) + " löschen?";
}

CreditsDialog::CreditsDialog(const CreditList* source, std::string_view entryName,
                             CreditsDialogContext context, UserDialogue& port, HelpContext& help,
                             CreditDialogServices& services)
    : working_(source ? std::make_unique<CreditList>(*source) : std::make_unique<CreditList>()),
      context_(context), wasUnmodified_(!context.modified), env_{port, help, std::string(entryName)},
      services_(services) {
    // Every OK of a credit dialog marks the plan modified, even though this dialog can still
    // be cancelled.
    services_.markModified = [this] {
        context_.modified = true;
    };
    run_ = std::make_unique<WizardRun>(
        std::make_unique<CreditsPage>(env_, *working_, context_, services_,
                                      cutToCharacters(entryName, kCaptionChars)),
        WizardHooks{{}, [this] { context_.modified = true; }});
}

CreditsDialog::~CreditsDialog() {
    run_.reset(); // the page refers to the list and the context
}

std::unique_ptr<CreditList> CreditsDialog::takeList() {
    if (run_->outcome() == WizardOutcome::Cancelled && wasUnmodified_)
        context_.modified = false;
    return run_->outcome() == WizardOutcome::Ok ? std::move(working_) : nullptr;
}

CreditsPage::CreditsPage(WizardEnv& env, CreditList& list, const CreditsDialogContext& context,
                         CreditDialogServices& services, std::string title)
    : WizardPage(env, list, 1, 1, CreditHelp::CreditsDialog), context_(context),
      services_(services), title_(std::move(title)) {}

std::span<const ControlSpec> CreditsPage::controls() const {
    return kControls;
}

FinancingSummary CreditsPage::summary() const {
    return summarizeFinancing(context_.person, context_.property, record());
}

void CreditsPage::showFields() {
    std::vector<std::string> lines;
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot)
        lines.push_back("   " + std::to_string(slot) + ". Kredit");
    form().setLines(C::Slots, std::move(lines));
    form().setSelected(C::Slots, 0);
    recompute();
    checkKindOf(1);
}

void CreditsPage::recompute() {
    CreditList& list = record();
    list.recomputeTotal();
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot)
        form().setVisible(C::FirstMarker + slot - 1, list.kind(slot) != CreditKind::Empty);
    const FinancingSummary s = summary();
    form().setText(C::TotalCosts, formatNumber(s.totalCosts, 0));
    form().setText(C::Equity, formatNumber(s.equity, 0));
    form().setText(C::NeededLoanSum, formatNumber(s.neededLoanSum, 0));
    form().setText(C::StillToFinance, formatNumber(s.stillToFinance, 0));
    form().setText(C::EquityShare, s.equityShare < 0 ? std::string(" ")
                                                     : formatNumber(s.equityShare, 2));
}

void CreditsPage::checkKindOf(int slot) {
    const CreditKind kind = record().kind(slot);
    if (kind == CreditKind::Empty)
        form().checkRadio(0, C::Mortgage, C::LifeInsurance);
    else
        form().checkRadio(C::Mortgage + static_cast<int>(kind) - 1, C::Mortgage,
                          C::LifeInsurance);
}

bool CreditsPage::accept() {
    recompute();
    return true;
}

void CreditsPage::selectionChanged(int control) {
    if (control == C::Slots && selectedSlot() >= 1)
        checkKindOf(selectedSlot());
}

void CreditsPage::command(int control) {
    switch (control) {
    case C::Edit:
        edit();
        break;
    case C::Delete:
        remove();
        break;
    default:
        break;
    }
}

template <Credit T> void CreditsPage::runCreditDialog(int slot) {
    CreditDialog<T> dialog(record(), slot, summary().stillToFinance, env().port, env().help,
                           services_);
    if (services_.runNested)
        services_.runNested(dialog.run());
}

void CreditsPage::edit() {
    const int slot = selectedSlot();
    const int checked = form().checkedRadio(C::Mortgage, C::LifeInsurance);
    if (checked == 0 || slot < 1) {
        env().port.beep();
        return;
    }
    const auto kind = static_cast<CreditKind>(checked - C::Mortgage + 1);
    const CreditKind held = record().kind(slot);
    if (held != CreditKind::Empty && held != kind) {
        env().port.beep();
        // Yes deletes the slot's credit: Enter must not.
        if (env().port.ask(kKindChangeQuestion, kCreditMessageCaption, Buttons::YesNo,
                           Icon::Question, Answer::No) != Answer::Yes) {
            checkKindOf(slot);
            return;
        }
        record().remove(slot);
    }
    switch (kind) {
    case CreditKind::Mortgage:
        runCreditDialog<MortgageCredit>(slot);
        break;
    case CreditKind::BuildingSavings:
        runCreditDialog<BuildingSavingsCredit>(slot);
        break;
    case CreditKind::LifeInsurance:
        runCreditDialog<LifeInsuranceCredit>(slot);
        break;
    case CreditKind::Empty:
        break;
    }
    recompute();
    checkKindOf(slot);
}

void CreditsPage::remove() {
    const int slot = selectedSlot();
    if (record().kind(slot) == CreditKind::Empty) {
        env().port.beep();
        return;
    }
    if (env().port.ask(deleteCreditQuestion(slot), kApplicationTitle, Buttons::OkCancel,
                       Icon::Question, Answer::Cancel) != Answer::Ok)
        return;
    record().remove(slot);
    recompute();
    checkKindOf(slot);
}

} // namespace domora

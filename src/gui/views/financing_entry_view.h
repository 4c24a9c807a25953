#pragma once
// The financing entry view: what the property costs, what the household brings, what is
// still to be financed, the amount of each of the six credits and the effective rate of them
// all, with the button that opens the credits dialog on the entry.

#include <array>
#include <functional>
#include <memory>

#include "gui/credit/credit_dialogs.h"
#include "gui/views/entry_view.h"
#include "gui/views/record_entry_view.h"

namespace domora::gui {

class FinancingEntryView : public RecordEntryView {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1030;
    // Receives the edited list after the credits dialog ended with OK (message 425).
    using Edited = std::function<void(std::unique_ptr<CreditList>)>;

    FinancingEntryView(FinancingPlan& plan, const QString& entryName, CreditDialogsSetup setup,
                       Edited edited, QWidget* parent = nullptr);

    void refresh() override;

protected:
    bool runWizard() override;

private:
    FinancingPlan& plan_;
    CreditDialogsSetup setup_;
    Edited edited_;
    QLabel* totalCosts_;
    QLabel* equity_;
    QLabel* neededLoanSum_;
    QLabel* equityShare_;
    QLabel* stillToFinance_;
    std::array<QLabel*, CreditList::kSlotCount> credits_{};
    QLabel* effectiveRate_;
};

// The view in the shape the main window's entry-view frame asks for.
EntryViewFactory financingEntryViewFactory(FinancingPlan& plan, CreditDialogsSetup setup);

} // namespace domora::gui

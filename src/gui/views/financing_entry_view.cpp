#include "gui/views/financing_entry_view.h"

#include <QLabel>

#include "core/base/notation.h"
#include "core/credit/financing_rate.h"
#include "core/credit/financing_summary.h"
#include "gui/views/entry_view.h"

namespace domora::gui {

namespace {

QString figure(std::int32_t value, int decimals = 0) {
    return QString::fromStdString(formatNumber(value, decimals));
}

} // namespace

FinancingEntryView::FinancingEntryView(FinancingPlan& plan, const QString& entryName,
                                       CreditDialogsSetup setup, Edited edited, QWidget* parent)
    : RecordEntryView(plan, DataArea::Financing, entryName, setup.help, kHelpContext, parent),
      plan_(plan), setup_(std::move(setup)), edited_(std::move(edited)) {
    const QString dm = QStringLiteral("DM");
    totalCosts_ = addFigure(0, QStringLiteral("Gesamtkosten des Objekts :"), "totalCosts", dm);
    equity_ = addFigure(1, QStringLiteral("Eigenkapital :"), "equity", dm);
    neededLoanSum_ =
        addFigure(2, QStringLiteral("Benötigte Darlehenssumme :"), "neededLoanSum", dm);
    addGap(3);
    equityShare_ =
        addFigure(4, QStringLiteral("Eigenmittelanteil :"), "equityShare", QStringLiteral("%"));
    stillToFinance_ =
        addFigure(5, QStringLiteral("Noch zu finanzieren :"), "stillToFinance", dm);
    addGap(6);
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        const std::string name = "credit" + std::to_string(slot);
        credits_[static_cast<size_t>(slot - 1)] =
            addFigure(6 + slot, QStringLiteral("Betrag %1. Kredit :").arg(slot), name.c_str(), dm);
    }
    addGap(13);
    effectiveRate_ = addFigure(14, QStringLiteral("Effektivzins der Finanzierung :"),
                               "effectiveRate", QStringLiteral("%"));
    refresh();
}

void FinancingEntryView::refresh() {
    static const CreditList kNoCredits;
    const CreditList* list = recordAs<CreditList>(selection().current);
    const CreditList& credits = list ? *list : kNoCredits;
    const FinancingSummary s =
        summarizeFinancing(recordAs<PersonRecord>(plan_.selection(DataArea::Person).current),
                           recordAs<PropertyRecord>(plan_.selection(DataArea::Property).current),
                           credits);
    totalCosts_->setText(figure(s.totalCosts));
    equity_->setText(figure(s.equity));
    neededLoanSum_->setText(figure(s.neededLoanSum));
    equityShare_->setText(s.equityShare < 0 ? QString() : figure(s.equityShare, 2));
    stillToFinance_->setText(figure(s.stillToFinance));
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot)
        credits_[static_cast<size_t>(slot - 1)]->setText(figure(credits.financedAmountAt(slot)));
    // All credits together, every payout against every payment.
    const FinancingRate rate = FinancingEffectiveRate(credits);
    effectiveRate_->setText(rate.defined ? figure(rate.hundredths, 2) : QString());
}

bool FinancingEntryView::runWizard() {
    const CreditList* list = recordAs<CreditList>(selection().current);
    std::unique_ptr<CreditList> edited =
        runCreditsDialog(this, list, entryName().toStdString(), plan_, setup_);
    if (!edited)
        return false;
    if (edited_)
        edited_(std::move(edited));
    return true;
}

EntryViewFactory financingEntryViewFactory(FinancingPlan& plan, CreditDialogsSetup setup) {
    return [&plan, setup = std::move(setup)](const FinancingPlan&, const QString& name,
                                             EntryEdited edited, QWidget* parent) -> QWidget* {
        return new FinancingEntryView(
            plan, name, setup,
            [edited = std::move(edited)](std::unique_ptr<CreditList> list) {
                if (edited)
                    edited(OwnedRecord(std::move(list)));
            },
            parent);
    };
}

} // namespace domora::gui

#include "gui/views/person_entry_view.h"

#include <QLabel>

#include "core/plan/entry_summary.h"

namespace domora::gui {

namespace {

// The empty row under the co-buyer's lines: it goes with them.
constexpr int kCoBuyerGap = 7;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

PersonEntryView::PersonEntryView(const FinancingPlan& plan, const QString& entryName,
                                 HelpContext& help, Edited edited, QWidget* parent)
    : RecordEntryView(plan, DataArea::Person, entryName, help, kHelpContext, parent),
      edited_(std::move(edited)) {
    buyer_ = addParty(0, QStringLiteral("Erwerber:"), "buyer");
    addGap(3);
    coBuyer_ = addParty(4, QStringLiteral("Miterwerber:"), "coBuyer");
    addGap(kCoBuyerGap);
    reserveCaptionWidth(coBuyer_.caption);
    income_ = addFigure(8, QStringLiteral("Jährliches Brutto-Einkommen:"), "income",
                        QStringLiteral("DM"));
    expenses_ =
        addFigure(9, QStringLiteral("Jährliche Ausgaben:"), "expenses", QStringLiteral("DM"));
    equity_ =
        addFigure(10, QStringLiteral("Verfügbares Eigenkapital:"), "equity", QStringLiteral("DM"));
    refresh();
}

PersonEntryView::Party PersonEntryView::addParty(int row, const QString& caption,
                                                 const char* prefix) {
    const std::string p(prefix);
    return {addCaption(row, caption), addText(row, (p + "Name").c_str()),
            addText(row + 1, (p + "Street").c_str()), addText(row + 2, (p + "Place").c_str())};
}

void PersonEntryView::refresh() {
    const PersonRecord* record = recordAs<PersonRecord>(selection().current);
    const PersonSummary s = record ? summarizePerson(*record) : PersonSummary{};
    const auto show = [](const Party& party, const PartySummary& p, bool shown) {
        party.name->setText(text(p.name));
        party.street->setText(text(p.street));
        party.place->setText(text(p.place));
        for (QLabel* l : {party.caption, party.name, party.street, party.place})
            l->setVisible(shown);
    };
    show(buyer_, s.buyer, record != nullptr);
    show(coBuyer_, s.coBuyer.value_or(PartySummary{}), s.coBuyer.has_value());
    showGap(kCoBuyerGap, s.coBuyer.has_value());
    income_->setText(text(s.income));
    expenses_->setText(text(s.expenses));
    equity_->setText(text(s.equity));
}

bool PersonEntryView::runWizard() {
    std::unique_ptr<PersonRecord> record =
        runPersonWizard(selection(), entryName().toStdString(), help(), this, helpRequest());
    if (!record)
        return false;
    if (edited_)
        edited_(std::move(record));
    return true;
}

} // namespace domora::gui

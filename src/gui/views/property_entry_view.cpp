#include "gui/views/property_entry_view.h"

#include <QLabel>

#include "core/plan/entry_summary.h"

namespace domora::gui {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

PropertyEntryView::PropertyEntryView(const FinancingPlan& plan, const QString& entryName,
                                     HelpContext& help, Edited edited, QWidget* parent)
    : RecordEntryView(plan, DataArea::Property, entryName, help, kHelpContext, parent),
      edited_(std::move(edited)) {
    objectCaption_ = addCaption(0, QString());
    objectCaption_->setObjectName(QStringLiteral("objectCaption"));
    type_ = addText(0, "type");
    street_ = addText(1, "street");
    place_ = addText(2, "place");
    addGap(3);
    const QString none;
    completion_ = addFigure(4, QStringLiteral("Fertigstellungsdatum:"), "completion", none);
    moveIn_ = addFigure(5, QStringLiteral("Einzugsdatum:"), "moveIn", none);
    addGap(6);
    plotArea_ =
        addFigure(7, QStringLiteral("Grundstücksfläche:"), "plotArea", QStringLiteral("m²"));
    livingArea_ = addFigure(8, QStringLiteral("Wohnfläche:"), "livingArea", QStringLiteral("m²"));
    addGap(9);
    totalCosts_ =
        addFigure(10, QStringLiteral("Gesamtkosten:"), "totalCosts", QStringLiteral("DM"));
    lendingValue_ =
        addFigure(11, QStringLiteral("Beleihungswert:"), "lendingValue", QStringLiteral("DM"));
    refresh();
}

void PropertyEntryView::refresh() {
    const PropertyRecord* record = recordAs<PropertyRecord>(selection().current);
    const PropertySummary s = record ? summarizeProperty(*record) : PropertySummary{};
    objectCaption_->setText(text(s.objectCaption));
    type_->setText(text(s.type));
    street_->setText(text(s.street));
    place_->setText(text(s.place));
    completion_->setText(text(s.completion));
    moveIn_->setText(text(s.moveIn));
    plotArea_->setText(text(s.plotArea));
    livingArea_->setText(text(s.livingArea));
    totalCosts_->setText(text(s.totalCosts));
    lendingValue_->setText(text(s.lendingValue));
}

bool PropertyEntryView::runWizard() {
    std::unique_ptr<PropertyRecord> record =
        runPropertyWizard(selection(), entryName().toStdString(), help(), this, helpRequest());
    if (!record)
        return false;
    if (edited_)
        edited_(std::move(record));
    return true;
}

} // namespace domora::gui

#include "gui/views/entry_view_factories.h"

#include "gui/views/person_entry_view.h"
#include "gui/views/property_entry_view.h"

namespace domora::gui {

namespace {

template <class View, class Record>
EntryViewFactory factoryOf(HelpContext& help, HelpRequest onHelp) {
    return [&help, onHelp = std::move(onHelp)](const FinancingPlan& plan, const QString& name,
                                               EntryEdited edited, QWidget* parent) -> QWidget* {
        auto* view = new View(
            plan, name, help,
            [edited = std::move(edited)](std::unique_ptr<Record> record) {
                if (edited)
                    edited(OwnedRecord(std::move(record)));
            },
            parent);
        view->setHelpRequest(onHelp);
        return view;
    };
}

} // namespace

EntryViewFactory personEntryViewFactory(HelpContext& help, HelpRequest onHelp) {
    return factoryOf<PersonEntryView, PersonRecord>(help, std::move(onHelp));
}

EntryViewFactory propertyEntryViewFactory(HelpContext& help, HelpRequest onHelp) {
    return factoryOf<PropertyEntryView, PropertyRecord>(help, std::move(onHelp));
}

} // namespace domora::gui

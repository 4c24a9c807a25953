#include "gui/views/record_wizards.h"

#include "core/plan/person_wizard.h"
#include "core/plan/property_wizard.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/message_box_dialogue.h"

namespace domora::gui {

namespace {

template <class Record, class Start>
std::unique_ptr<Record> runInHost(const Start& start,
                                  const std::vector<std::span<const ControlSpec>>& pages,
                                  QWidget* parent, const HelpRequest& onHelp) {
    // Declared before the wizard, whose pages talk to it, so that it outlives them.
    MessageBoxDialogue port(parent);
    const std::unique_ptr<RecordWizard<Record>> wizard = start(port);
    DialogHost host(wizard->run(), port, parent);
    host.setObjectName(QStringLiteral("wizard"));
    host.fitPages(pages);
    if (onHelp)
        QObject::connect(&host, &DialogHost::helpRequested, &host, onHelp);
    host.exec();
    return wizard->takeRecord();
}

} // namespace

std::unique_ptr<PersonRecord> runPersonWizard(const AreaSelection& selection,
                                              std::string_view entryName, HelpContext& help,
                                              QWidget* parent, const HelpRequest& onHelp) {
    return runInHost<PersonRecord>(
        [&](UserDialogue& port) { return startPersonWizard(selection, entryName, port, help, {}); },
        personPageLayouts(), parent, onHelp);
}

std::unique_ptr<PropertyRecord> runPropertyWizard(const AreaSelection& selection,
                                                  std::string_view entryName, HelpContext& help,
                                                  QWidget* parent, const HelpRequest& onHelp) {
    return runInHost<PropertyRecord>(
        [&](UserDialogue& port) {
            return startPropertyWizard(selection, entryName, port, help, {});
        },
        propertyPageLayouts(), parent, onHelp);
}

std::unique_ptr<PlanEntry> runNewEntryWizard(FinancingPlan& plan, DataArea area,
                                             const std::string& name, HelpContext& help,
                                             QWidget* parent, const HelpRequest& onHelp) {
    std::unique_ptr<PlanEntry> entry;
    switch (area) {
    case DataArea::Person:
        if (auto record = runPersonWizard(plan.selection(area), name, help, parent, onHelp))
            entry = makeEntry(name, std::move(record));
        break;
    case DataArea::Property:
        if (auto record = runPropertyWizard(plan.selection(area), name, help, parent, onHelp))
            entry = makeEntry(name, std::move(record));
        break;
    case DataArea::Financing:
        break;
    }
    if (entry)
        plan.modified = true;
    return entry;
}

} // namespace domora::gui

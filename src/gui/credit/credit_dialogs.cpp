#include "gui/credit/credit_dialogs.h"

#include <QApplication>

#include "core/credit/credits_dialog.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/message_box_dialogue.h"

namespace domora::gui {

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

void runHosted(WizardRun& run, MessageBoxDialogue& port, QWidget* parent,
               const CreditDialogsSetup& setup) {
    DialogHost host(run, port, parent);
    host.setObjectName(QStringLiteral("dialog%1").arg(run.current().dialog()));
    if (setup.onHelp)
        QObject::connect(&host, &DialogHost::helpRequested, &host, setup.onHelp);
    host.exec();
}

} // namespace

std::unique_ptr<CreditList> runCreditsDialog(QWidget* parent, const CreditList* source,
                                             const std::string& entryName, FinancingPlan& plan,
                                             const CreditDialogsSetup& setup) {
    MessageBoxDialogue port(parent);
    CreditDialogServices services;
    services.runNested = [&port, &setup, parent](WizardRun& run) {
        QWidget* over = QApplication::activeModalWidget();
        runHosted(run, port, over ? over : parent, setup);
    };
    services.lenders = setup.lenders;
    services.dataPath = withSlash(setup.dataPath ? setup.dataPath() : std::string{});
    const CreditsDialogContext context{
        recordAs<PersonRecord>(plan.selection(DataArea::Person).current),
        recordAs<PropertyRecord>(plan.selection(DataArea::Property).current), plan.modified};
    CreditsDialog dialog(source, entryName, context, port, setup.help, services);
    runHosted(dialog.run(), port, parent, setup);
    return dialog.takeList();
}

std::unique_ptr<PlanEntry> runNewFinancingEntry(QWidget* parent, FinancingPlan& plan,
                                                const std::string& name,
                                                const CreditDialogsSetup& setup) {
    const AreaSelection& selection = plan.selection(DataArea::Financing);
    const CreditList* source = recordAs<CreditList>(selection.current);
    if (!source)
        source = recordAs<CreditList>(selection.templateRecord);
    std::unique_ptr<CreditList> list = runCreditsDialog(parent, source, name, plan, setup);
    if (!list)
        return nullptr;
    plan.modified = true;
    return makeEntry(name, std::move(list));
}

} // namespace domora::gui

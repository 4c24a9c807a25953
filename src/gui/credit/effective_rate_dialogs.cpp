#include "gui/credit/effective_rate_dialogs.h"

#include "core/credit/effective_rate_dialog.h"
#include "core/credit/true_rate_dialog.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/hosted_dialogue.h"
#include "gui/platform/help_viewer.h"

namespace domora::gui {

namespace {

template <class Dialog>
bool runRateDialog(QWidget* parent, MortgageCredit& credit, HelpContext& help,
                   UserDialogue& callerPort) {
    HostedDialogue port(callerPort);
    Dialog dialog(credit, port, help);
    DialogHost host(dialog.run(), port, parent);
    QObject::connect(&host, &DialogHost::helpRequested, &host, [&host](int context) {
        auto* viewer = new HelpViewer(&host);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->showContext(context);
        viewer->show();
    });
    return host.exec() == QDialog::Accepted;
}

} // namespace

bool runEffectiveRateDialog(QWidget* parent, MortgageCredit& credit, HelpContext& help,
                            UserDialogue& port) {
    return runRateDialog<EffectiveRateDialog>(parent, credit, help, port);
}

bool runTrueEffectiveRateDialog(QWidget* parent, MortgageCredit& credit, HelpContext& help,
                                UserDialogue& port) {
    return runRateDialog<TrueRateDialog>(parent, credit, help, port);
}

} // namespace domora::gui

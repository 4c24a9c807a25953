// The C entry points of the library: thin calls into the dialogs. The library keeps no state
// between calls except its open windows.

#include "dmr_data/dmr_data.h"

#include <QApplication>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "comparison_window.h"
#include "conditions_window.h"
#include "core/forms/help_context.h"
#include "core/valuation/valuation_files.h"
#include "gui/forms/message_box_dialogue.h"

namespace {

using namespace domora;

constexpr unsigned char kOk = 1;
constexpr unsigned char kCancelled = 2;

QPointer<QDialog> openConditions;
QPointer<QDialog> openComparison;

// A host without an application of its own (a test tool, say) gets one for the call.
class ApplicationForTheCall {
public:
    ApplicationForTheCall() {
        if (!QApplication::instance())
            own_ = std::make_unique<QApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[9] = "dmr_data";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> own_;
};

bool applyTo(const ConditionsDialog& dialog, void* credit) {
    switch (dialog.kind()) {
    case CreditKind::Mortgage:
        return dialog.applyTo(*static_cast<MortgageCredit*>(credit));
    case CreditKind::BuildingSavings:
        return dialog.applyTo(*static_cast<BuildingSavingsCredit*>(credit));
    case CreditKind::LifeInsurance:
        return dialog.applyTo(*static_cast<LifeInsuranceCredit*>(credit));
    default:
        return false;
    }
}

void bringToFront(QDialog* dialog) {
    if (!dialog)
        return;
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

extern "C" {

void SHOWTHEDATABASE(unsigned char* kind, void** credit, const char* path) {
    if (!kind)
        return;
    const unsigned char asked = *kind;
    *kind = kCancelled;
    if (!credit || !*credit || !path || asked < 1 || asked > 3 || openConditions)
        return;
    ApplicationForTheCall application;
    gui::MessageBoxDialogue port;
    const LenderConditions conditions = loadLenderConditions(path, port);
    ConditionsDialog dialog(conditions, static_cast<CreditKind>(asked));
    dmr_data::ConditionsWindow window(dialog, QApplication::activeWindow());
    port.setWindow(&window);
    openConditions = &window;
    window.exec();
    openConditions = nullptr;
    if (applyTo(dialog, *credit))
        *kind = kOk;
}

void SHOWMYSELFDATABASE(void) {
    bringToFront(openConditions);
}

void OBJEKTEVERGLEICHEN(void) {
    if (openComparison)
        return;
    ApplicationForTheCall application;
    gui::MessageBoxDialogue port;
    HelpContext help;
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    dmr_data::ComparisonDialogWindows windows(QApplication::activeWindow(), port);
    ComparisonDialog dialog(here / std::string(kComparisonFileName), port, windows, help);
    dmr_data::ComparisonWindow window(dialog, QApplication::activeWindow());
    windows.setParent(&window);
    port.setWindow(&window);
    openComparison = &window;
    window.exec();
    openComparison = nullptr;
}

void SHOWMYSELF(void) {
    bringToFront(openComparison);
}

const DmrDataEntry DMR_DATA_ENTRIES[DMR_DATA_ENTRY_COUNT] = {
    {1, "OBJEKTEVERGLEICHEN", &OBJEKTEVERGLEICHEN},
    {2, "SHOWMYSELF", &SHOWMYSELF},
    {3, "SHOWTHEDATABASE", reinterpret_cast<DmrDataFunction>(&SHOWTHEDATABASE)},
    {4, "SHOWMYSELFDATABASE", &SHOWMYSELFDATABASE},
};

} // extern "C"

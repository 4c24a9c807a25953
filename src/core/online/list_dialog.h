#pragma once
// A list dialog without a display: one list of tab-separated lines and a column of buttons
// that act on the selected line. The modem selection and the speed-dial list are such
// dialogs; one window shows either.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/form.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"

namespace domora {

inline constexpr std::string_view kDeleteEntryText = "Eintrag wird gelöscht";
inline constexpr std::string_view kDeleteEntryCaption = "Eintrag löschen";

// Runs a dialog of one page modally until it ends.
using RunDialog = std::function<void(WizardRun&)>;

struct ListButton {
    int number = 0;
    std::string_view text;
};

// Edits a copy of `entry` in a one-page dialog; on OK the copy replaces it.
template <class Dialog, class Entry>
bool editEntry(Entry& entry, UserDialogue& port, HelpContext& help, const RunDialog& run) {
    Dialog dialog(entry, port, help);
    if (run)
        run(dialog.run());
    if (dialog.outcome() != WizardOutcome::Ok)
        return false;
    entry = dialog.record();
    return true;
}

// Asks "Eintrag wird gelöscht" (OK/Cancel); true for OK.
bool confirmDeletion(UserDialogue& port);
// The line selected after line `removed` left a list now `count` lines long: the line now at
// that place, or the last one (-1 for none).
int selectionAfterRemoval(int removed, std::size_t count);

class ListDialog {
public:
    virtual ~ListDialog() = default;

    virtual std::string_view title() const = 0;
    // The resource name of the dialog (the window's object name).
    virtual std::string_view name() const = 0;
    virtual int listControl() const = 0;
    // Dialog units of the tab stops of the lines: 1 and 106 unless a dialog says otherwise.
    virtual std::span<const int> tabStops() const;
    virtual std::span<const ListButton> buttons() const = 0;
    // The list's lines and selection, the buttons' enabled states.
    virtual const Form& form() const = 0;
    // The control that gets the focus after the last action (0: leave it).
    virtual int focus() const { return 0; }

    virtual void select(int line) = 0;
    virtual void doubleClick(int line) = 0;
    virtual void press(int button) = 0;
    // The window's close box.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

} // namespace domora

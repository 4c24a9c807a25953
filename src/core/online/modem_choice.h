#pragma once
// The modem selection "Modem_Auswahl" without a display: the modem list with new, edit,
// delete and "beenden", which applies the selected modem to the access record and writes
// the list back.

#include <filesystem>
#include <functional>
#include <span>

#include "core/base/dialogue.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"
#include "core/online/list_dialog.h"
#include "core/online/modem_list.h"
#include "zentel/access_config.h"

namespace domora {

struct ModemChoiceControl {
    enum Id : int { List = 111, New = 310, Delete = 311, Quit = 312, Edit = 313 };
};

// The list line of a modem: its name, a tab, its baud rate text.
std::string modemLine(const ModemEntry& entry);

// The list of the installation directory ("modem.lst", else "btx_konf.DAT"), else the one
// the program ships (in shippedDir); empty when none can be read.
ModemList loadModemChoices(const std::filesystem::path& installDir,
                           const std::filesystem::path& shippedDir);

class ModemChoice : public ListDialog {
public:
    // `number`: the modem chosen last (the INI's), selected when the list has it.
    ModemChoice(std::filesystem::path installDir, ModemList list, int number,
                zentel::AccessConfig& config, UserDialogue& port, HelpContext& help,
                RunDialog runDialog);

    std::string_view title() const override { return "Modemauswahl"; }
    std::string_view name() const override { return "Modem_Auswahl"; }
    int listControl() const override { return ModemChoiceControl::List; }
    std::span<const ListButton> buttons() const override;
    const Form& form() const override { return form_; }
    int focus() const override { return focus_; }
    void select(int line) override;
    void doubleClick(int line) override;
    void press(int button) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

    const ModemList& list() const { return list_; }
    // After "beenden": the number of the chosen modem; -1 when the dialog was closed.
    int chosen() const { return chosen_; }
    // After "beenden": whether both list files were written.
    bool listSaved() const { return listSaved_; }

private:
    bool edit(ModemEntry& entry);
    void refresh();

    std::filesystem::path installDir_;
    ModemList list_;
    zentel::AccessConfig& config_;
    UserDialogue& port_;
    HelpContext& help_;
    RunDialog runDialog_;
    Form form_;
    int selected_ = -1;
    int focus_ = 0;
    int chosen_ = -1;
    bool listSaved_ = false;
    bool open_ = true;
};

} // namespace domora

#pragma once
// The configuration commands of the "Datex-J" menu: each reads "ReZ.cfg" from the
// installation directory, runs its dialog on the record and, after OK, saves the file
// (atomically, readable by the owner only) and keeps the record as the program's.

#include <filesystem>
#include <functional>
#include <string>

#include "core/base/dialogue.h"
#include "core/forms/help_context.h"
#include "core/online/list_dialog.h"
#include "core/online/modem_choice.h"
#include "core/plan/ini_store.h"
#include "zentel/access_config.h"

namespace domora {

inline constexpr std::string_view kAccessConfigFile = "ReZ.cfg";
inline constexpr std::string_view kConfigNotSavedText =
    "Die Zugangsdaten konnten nicht gespeichert werden (ReZ.cfg).";
inline constexpr std::string_view kModemListNotSavedText =
    "Die Modemliste konnte nicht gespeichert werden (modem.lst).";

struct AccessCommandEnv {
    std::filesystem::path installDir;
    // Where the program's own modem list lies (share/domora/data).
    std::filesystem::path shippedDir;
    std::string keyPhrase;
    IniStore* ini = nullptr; // the "ModemType" setting; none: number 0, nothing written
    UserDialogue& port;
    HelpContext& help;
    RunDialog runDialog;
    std::function<void(ListDialog&)> runList;
    // The program's record: the accepted one after each command.
    zentel::AccessConfig& config;
};

// 124, 143, 130: true when the dialog was accepted and the file saved.
bool serialPortCommand(AccessCommandEnv& env);
bool preferencesCommand(AccessCommandEnv& env);
bool subscriberDataCommand(AccessCommandEnv& env);
// 122: the modem list; a choice is stored in the record (its number too), in "ReZ.cfg" and
// in the INI. Returns the chosen number, or -1.
int modemChoiceCommand(AccessCommandEnv& env);
// The terminal's TCP server in the INI store: true when the dialog was accepted and the
// setting written.
bool tcpServerCommand(AccessCommandEnv& env);

} // namespace domora

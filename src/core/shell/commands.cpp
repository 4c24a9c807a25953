/*
 * Holds the fixed table of commands and decides from it what choosing a command leads to. The
 * outcome pairs a flag with a help context: false comes with the context to use, true with plain
 * kHelpIndex. Entries are found by id in a linear search, so their order in the table does not
 * matter to the lookup.
 */
#include "core/shell/commands.h"

#include <algorithm>
#include <array>

namespace domora {
namespace {

// Each id appears once, but contexts repeat: Print and SaveReportPdf share 1016, and the Videotex
// commands use kHelpIndex. A context therefore cannot be turned back into a command.
constexpr std::array kCommands{
    CommandInfo{Command::NewPlan, 1010, false},
    CommandInfo{Command::OpenPlan, 1011, false},
    CommandInfo{Command::DeletePlan, 1012, false},
    CommandInfo{Command::SavePlan, 1013, false},
    CommandInfo{Command::SavePlanAs, 1014, false},
    CommandInfo{Command::ImportData, 1015, false},
    CommandInfo{Command::Print, 1016, true},
    CommandInfo{Command::PrintSetup, 1017, false},
    CommandInfo{Command::SaveReportPdf, 1016, true},
    CommandInfo{Command::Exit, 1018, false},
    CommandInfo{Command::CreditCourse, 1019, true},
    CommandInfo{Command::Liquidity, 1020, true},
    CommandInfo{Command::TaxAdvantages, 1021, true},
    CommandInfo{Command::CompareFinancings, 1022, false},
    CommandInfo{Command::Valuation, 1053, false},
    CommandInfo{Command::FinancingBudget, 1033, true},
    CommandInfo{Command::SerialPort, kHelpIndex, false},
    CommandInfo{Command::ModemChoice, kHelpIndex, false},
    CommandInfo{Command::SubscriberData, kHelpIndex, false},
    CommandInfo{Command::Preferences, kHelpIndex, false},
    CommandInfo{Command::VideotexTcpServer, kHelpIndex, false},
    CommandInfo{Command::VideotexPrintSetup, kHelpIndex, false},
    CommandInfo{Command::VideotexAccess, kHelpIndex, false},
    CommandInfo{Command::SpeedDial, kHelpIndex, false},
    CommandInfo{Command::PrintPageGraphic, kHelpIndex, false},
    CommandInfo{Command::PrintPageText, kHelpIndex, false},
    CommandInfo{Command::PrintPageTextFile, kHelpIndex, false},
    CommandInfo{Command::SavePagePicture, kHelpIndex, false},
    CommandInfo{Command::SavePagePicture2, kHelpIndex, false},
    CommandInfo{Command::HelpIndexMenu, kHelpIndexMenuTopic, false},
    CommandInfo{Command::HelpGeneral, 1024, false},
    CommandInfo{Command::HelpPerson, 1025, false},
    CommandInfo{Command::HelpProperty, 1026, false},
    CommandInfo{Command::HelpFinancing, 1027, false},
    CommandInfo{Command::HelpSmartIcons, 1051, false},
    CommandInfo{Command::HelpValuation, 1052, false},
    CommandInfo{Command::About, 1100, false},
};

// Relies on the numeric order of the enum: a command given a value between these two counts as a
// help topic.
bool isHelpTopic(Command id) {
    return static_cast<int>(id) >= static_cast<int>(Command::HelpIndexMenu) &&
           static_cast<int>(id) <= static_cast<int>(Command::HelpValuation);
}

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const CommandInfo> commandTable() {
    return kCommands;
}

std::optional<CommandInfo> findCommand(Command id) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [id](const CommandInfo& c) { return c.id == id; });
    if (it == kCommands.end())
        return std::nullopt;
    return *it;
}

CommandOutcome outcomeOf(Command id, bool helpMode) {
    switch (id) {
    // Handled before helpMode is looked at; otherwise LeaveHelpMode would give false while help
    // mode is on.
    case Command::EnterHelpMode:
    case Command::LeaveHelpMode:
        return {true, kHelpIndex};
    case Command::HelpIndex:
        return {false, kHelpIndex};
    default:
        break;
    }
    const auto info = findCommand(id);
    // Commands that are not in the table fall back to kHelpIndex.
    const int context = info ? info->helpContext : kHelpIndex;
    if (isHelpTopic(id))
        return {false, context};
    // Print gives {false, 1016} in help mode and {true, kHelpIndex} outside it.
    if (helpMode)
        return {false, context};
    return {true, kHelpIndex};
}

} // namespace domora

#include "core/online/modem_choice.h"

#include <array>

#include "core/online/access_dialogs.h"

namespace domora {

namespace {

using C = ModemChoiceControl;

constexpr std::array<ListButton, 4> kButtons{{
    {C::New, "neu"},
    {C::Edit, "bearbeiten"},
    {C::Delete, "löschen"},
    {C::Quit, "beenden"},
}};

} // namespace

std::string modemLine(const ModemEntry& entry) {
    return entry.name + '\t' + entry.baudRate;
}

ModemList loadModemChoices(const std::filesystem::path& installDir,
                           const std::filesystem::path& shippedDir) {
    ModemList list = loadModemList(installDir);
    if (list.items.empty() && !shippedDir.empty() && shippedDir != installDir)
        list = loadModemList(shippedDir);
    return list;
}

ModemChoice::ModemChoice(std::filesystem::path installDir, ModemList list, int number,
                         zentel::AccessConfig& config, UserDialogue& port, HelpContext& help,
                         RunDialog runDialog)
    : installDir_(std::move(installDir)), list_(std::move(list)), config_(config), port_(port),
      help_(help), runDialog_(std::move(runDialog)) {
    if (number >= 0 && static_cast<std::size_t>(number) < list_.items.size())
        selected_ = number;
    refresh();
}

std::span<const ListButton> ModemChoice::buttons() const {
    return kButtons;
}

void ModemChoice::refresh() {
    std::vector<std::string> lines;
    for (const ModemEntry& e : list_.items)
        lines.push_back(modemLine(e));
    form_.setLines(C::List, std::move(lines));
    form_.setSelected(C::List, selected_);
    const bool any = selected_ >= 0;
    for (int b : {C::Delete, C::Quit, C::Edit})
        form_.setEnabled(b, any);
    focus_ = any ? 0 : C::New;
}

void ModemChoice::select(int line) {
    if (line >= 0 && static_cast<std::size_t>(line) < list_.items.size())
        selected_ = line;
    refresh();
}

void ModemChoice::doubleClick(int line) {
    select(line);
    if (selected_ >= 0)
        press(C::Edit);
}

bool ModemChoice::edit(ModemEntry& entry) {
    return editEntry<ModemEditDialog>(entry, port_, help_, runDialog_);
}

void ModemChoice::press(int button) {
    const bool any = selected_ >= 0;
    switch (button) {
    case C::New: {
        ModemEntry entry;
        entry.baudRate = "2400";
        if (any) {
            const ModemEntry& from = list_.items[static_cast<std::size_t>(selected_)];
            entry.dialCommand = from.dialCommand;
            entry.resetCommand = from.resetCommand;
            entry.initCommand = from.initCommand;
            entry.hangupCommand = from.hangupCommand;
        }
        if (edit(entry)) {
            list_.add(std::move(entry));
            selected_ = static_cast<int>(list_.items.size()) - 1;
        }
        break;
    }
    case C::Edit:
        if (any)
            edit(list_.items[static_cast<std::size_t>(selected_)]);
        break;
    case C::Delete:
        if (!any || !confirmDeletion(port_))
            break;
        list_.items.erase(list_.items.begin() + selected_);
        selected_ = selectionAfterRemoval(selected_, list_.items.size());
        break;
    case C::Quit:
        if (!any)
            break;
        applyModemEntry(list_.items[static_cast<std::size_t>(selected_)], config_);
        listSaved_ = saveModemList(installDir_, list_);
        chosen_ = selected_;
        open_ = false;
        break;
    default:
        break;
    }
    refresh();
}

} // namespace domora

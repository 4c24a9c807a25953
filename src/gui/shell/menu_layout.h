#pragma once
// Menu 100: the program's menu bar with every command, grouped as the program shows it.

#include <span>

#include "core/shell/commands.h"

namespace domora::gui {

struct MenuItem {
    enum class Kind { Command, Separator, SubMenuBegin, SubMenuEnd, MenuBegin };
    Kind kind;
    const char* text; // UTF-8, with & mnemonics and \t accelerators
    Command command = Command::HelpIndex;
};

std::span<const MenuItem> menuLayout();

} // namespace domora::gui

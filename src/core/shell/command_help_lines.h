#pragma once
// The line the status bar shows while a menu item is highlighted: what its command does.

#include <string_view>

#include "core/shell/commands.h"

namespace domora {

// UTF-8; empty for a command that has no menu item.
std::string_view commandHelpLine(Command id);

// What the status bar shows when no menu item is highlighted.
inline constexpr std::string_view kStatusReady = "Bereit";

} // namespace domora

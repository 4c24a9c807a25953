#pragma once

#include <QIcon>
#include <string_view>

namespace domora::gui {

// The resources live in a static library; this pulls them into the program.
void initResources();

// One of the program's icons by name ("app", "calculator", ...), at 1x and 2x.
QIcon programIcon(std::string_view name);

} // namespace domora::gui

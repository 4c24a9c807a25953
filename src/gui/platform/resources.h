#pragma once

namespace domora::gui {

// The resources live in a static library; this pulls them into the program.
void initResources();

} // namespace domora::gui

#pragma once
// The user's own folders, as the desktop names them.

#include <filesystem>

namespace domora::gui {

// The documents folder (XDG_DOCUMENTS_DIR, else ~/Documents); it may not exist.
std::filesystem::path documentsFolder();
std::filesystem::path homeFolder();

} // namespace domora::gui

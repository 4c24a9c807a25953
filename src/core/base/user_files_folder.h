#pragma once
// Where a save dialog for the user's own files (the plan report, a videotex page) starts.

#include <filesystem>
#include <initializer_list>

namespace domora {

// The first of the candidates that is a folder, in the order given (for example the folder
// of the open plan, the documents folder, the home folder); empty when none is.
std::filesystem::path userFilesFolder(std::initializer_list<std::filesystem::path> candidates);

} // namespace domora

#include "core/base/user_files_folder.h"

namespace domora {

std::filesystem::path userFilesFolder(std::initializer_list<std::filesystem::path> candidates) {
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(folder, ec))
            return folder;
    }
    return {};
}

} // namespace domora

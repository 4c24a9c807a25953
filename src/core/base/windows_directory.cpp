#include "core/base/windows_directory.h"

namespace domora {

std::filesystem::path windowsDirectory(std::string_view domoraWindir,
                                       std::string_view xdgConfigHome, std::string_view home) {
    if (!domoraWindir.empty())
        return std::filesystem::path(domoraWindir);
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / "domora";
    if (!home.empty())
        return std::filesystem::path(home) / ".config" / "domora";
    return ".";
}

} // namespace domora

#include "core/base/installation.h"

#include <system_error>

namespace domora {

std::filesystem::path programDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::optional<std::filesystem::path> installationRoot(const std::filesystem::path& from) {
    if (from.empty())
        return std::nullopt;
    for (std::filesystem::path dir = from;; dir = dir.parent_path()) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir / "share" / "domora", ec))
            return dir;
        if (dir == dir.parent_path())
            return std::nullopt;
    }
}

std::filesystem::path installedLibrary(const std::filesystem::path& programDirectory,
                                       const std::string& fileName) {
    const auto root = installationRoot(programDirectory);
    if (!root || !root->is_absolute())
        return {};
    return *root / "lib" / fileName;
}

std::optional<std::filesystem::path> sharedDataDirectory() {
    if (auto root = installationRoot(programDirectory()))
        return *root / "share" / "domora";
    return std::nullopt;
}

std::filesystem::path shippedDataFile(const std::filesystem::path& dataDirectory,
                                      const std::string& name) {
    std::error_code ec;
    const std::filesystem::path own = dataDirectory / name;
    if (std::filesystem::exists(own, ec))
        return own;
    if (auto shared = sharedDataDirectory())
        if (std::filesystem::exists(*shared / "data" / name, ec))
            return *shared / "data" / name;
    return own;
}

std::filesystem::path shippedDataFolder(const std::filesystem::path& dataDirectory,
                                        const std::string& name) {
    std::error_code ec;
    const std::filesystem::path dir =
        dataDirectory.empty() ? std::filesystem::current_path(ec) : dataDirectory;
    const std::filesystem::path file = std::filesystem::absolute(shippedDataFile(dir, name), ec);
    return file.parent_path();
}

} // namespace domora

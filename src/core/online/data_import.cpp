#include "core/online/data_import.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <pwd.h>

namespace domora {

namespace {

std::string userName() {
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    return {};
}

} // namespace

std::vector<std::filesystem::path> removableMediaFolders() {
    if (const char* set = std::getenv("DOMORA_MEDIA_DIR"); set && *set)
        return {set};
    const std::string user = userName();
    if (user.empty())
        return {};
    return {std::filesystem::path("/media") / user, std::filesystem::path("/run/media") / user};
}

std::string directoryWithSlash(const std::filesystem::path& directory) {
    std::string s = directory.empty() ? std::string(".") : directory.string();
    if (s.back() != '/')
        s += '/';
    return s;
}

std::vector<ImportSource> importSources(const std::vector<std::filesystem::path>& mediaFolders,
                                        const std::filesystem::path& dataDirectory) {
    std::vector<ImportSource> sources;
    for (const std::filesystem::path& folder : mediaFolders) {
        std::error_code ec;
        std::vector<ImportSource> found;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code dirError;
            if (!it->is_directory(dirError))
                continue;
            const std::string name = it->path().filename().string();
            found.push_back({"[-" + name + "-]", directoryWithSlash(it->path())});
        }
        std::sort(found.begin(), found.end(),
                  [](const ImportSource& a, const ImportSource& b) { return a.entry < b.entry; });
        sources.insert(sources.end(), found.begin(), found.end());
    }
    sources.push_back({std::string(kTswEntry), directoryWithSlash(dataDirectory) + "tsw/"});
    return sources;
}

ImportCommand importCommand(const ImportSource& source,
                            const std::filesystem::path& dataDirectory) {
    const std::string folder = directoryWithSlash(source.folder);
    return {folder + std::string(kImportScript), {folder, directoryWithSlash(dataDirectory)}};
}

std::string ImportCommand::line() const {
    std::string text = script.string();
    for (const std::string& a : arguments)
        text += ' ' + a;
    return text;
}

std::string_view Spinner::text() const {
    static constexpr std::string_view kPhases[] = {"-", "\\", "|", "/"};
    return kPhases[phase_];
}

} // namespace domora

#include "cli/videotex_font_location.h"

#include <cstdlib>
#include <vector>

#include "core/base/installation.h"

namespace domora::cli {
namespace {

std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> dirs;
    if (const char* dir = std::getenv("DOMORA_FONT_DIR"); dir && *dir)
        dirs.emplace_back(dir);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        dirs.push_back(std::filesystem::path(data) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
    if (auto shared = sharedDataDirectory())
        dirs.push_back(*shared / "fonts");
    return dirs;
}

} // namespace

std::optional<zentel::VideotexFonts> findVideotexFonts(std::string& error) {
    error = "videotex fonts not found";
    for (const auto& dir : candidates()) {
        std::string why;
        if (auto fonts = zentel::loadVideotexFonts(dir, why))
            return fonts;
        error += "; " + why;
    }
    return std::nullopt;
}

} // namespace domora::cli

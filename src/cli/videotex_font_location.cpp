#include "cli/videotex_font_location.h"

#include "zentel/terminal.h"

#include "core/base/installation.h"

namespace domora::cli {

std::optional<zentel::VideotexFonts> findVideotexFonts(std::string& error,
                                                       std::optional<int> onlyPair) {
    std::optional<std::filesystem::path> shared = sharedDataDirectory();
    const auto folders = zentel::videotexFontFolders(shared ? *shared / "fonts" : "");
    return zentel::findVideotexFonts(folders, error, onlyPair);
}

} // namespace domora::cli

#include "cli/videotex_font_location.h"

#include "zentel/terminal.h"

namespace domora::cli {

std::optional<zentel::VideotexFonts> findVideotexFonts(std::string& error,
                                                       std::optional<int> onlyPair) {
    auto folders = zentel::videotexFontFolders();
#ifdef DOMORA_SOURCE_FONT_DIR
    folders.emplace_back(DOMORA_SOURCE_FONT_DIR);
#endif
    return zentel::findVideotexFonts(folders, error, onlyPair);
}

} // namespace domora::cli

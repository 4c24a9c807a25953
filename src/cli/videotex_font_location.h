#pragma once
// Where the command line finds the ten videotex fonts.

#include <filesystem>
#include <optional>
#include <string>

#include "zentel/videotex_fonts.h"

namespace domora::cli {

// Tries, in this order: $DOMORA_FONT_DIR, the user's font folder
// ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts) and the fonts that the installation (or
// the build folder) of this program ships. The first folder that holds all ten wins.
// With `onlyPair`, only the fonts of that pair index are read (the others need only be there).
std::optional<zentel::VideotexFonts> findVideotexFonts(std::string& error,
                                                       std::optional<int> onlyPair = std::nullopt);

} // namespace domora::cli

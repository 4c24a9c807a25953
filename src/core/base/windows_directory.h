#pragma once
// The directory that stands in for the Windows directory of the old platform (the private INI
// file lives there). The caller passes the environment values; an empty value counts as unset.

#include <filesystem>
#include <string_view>

namespace domora {

// $DOMORA_WINDIR, else $XDG_CONFIG_HOME/domora, else $HOME/.config/domora, else the current
// directory. A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
std::filesystem::path windowsDirectory(std::string_view domoraWindir,
                                       std::string_view xdgConfigHome, std::string_view home);

} // namespace domora

#pragma once
// The program group of the desktop's application menu: a menu folder "Velta - Domora" with the
// entries "Domora" (the program) and "Liesmich" (the user's README, opened with xdg-open), as
// freedesktop desktop entries, a directory entry and a merged menu file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace domora::install {

// Where the desktop looks for them (the XDG data and config homes of the user).
struct DesktopFolders {
    std::filesystem::path applications;       // $XDG_DATA_HOME/applications
    std::filesystem::path desktopDirectories; // $XDG_DATA_HOME/desktop-directories
    std::filesystem::path mergedMenus;        // $XDG_CONFIG_HOME/menus/applications-merged
};

struct DesktopFile {
    std::filesystem::path path;
    std::string text;
};

inline constexpr std::string_view kGroupName = "Velta - Domora";

// The group's files for an installation in target.
std::vector<DesktopFile> desktopGroup(const DesktopFolders& folders,
                                      const std::filesystem::path& target);

// An argument of an Exec key, quoted where it needs it (and then with its quote, backquote,
// dollar and backslash escaped), before the key's value is escaped as a string.
std::string execArgument(std::string_view argument);
// A value of a desktop entry's string key: backslashes, and characters no line can hold, escaped.
std::string entryValue(std::string_view value);

} // namespace domora::install

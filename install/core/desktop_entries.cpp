/*
 * Composes the files of the menu group as pairs of path and text; nothing is written here, that is
 * left to the caller. Values pass through up to two layers of escaping: execArgument quotes for
 * the command line, then entryValue escapes the result as a string of the entry file. The order
 * matters, because the reader undoes them in reverse.
 */
#include "install/core/desktop_entries.h"

namespace domora::install {

std::string execArgument(std::string_view argument) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    const bool plain = !argument.empty() &&
                       argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`=%") == std::string_view::npos;
    if (plain)
        return std::string(argument);
    std::string quoted = "\"";
    for (char c : argument) {
        // With entryValue applied afterwards the backslash doubles: a$b becomes "a\$b" here and
        // "a\\$b" in the file.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // A field code is % followed by a letter: a literal percent is doubled.
    std::string out;
    // The percent sign is among the characters that force quoting, so an argument with one does
    // reach this loop: 100% ends as "100%%".
    for (char c : quoted + "\"") {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string entryValue(std::string_view value) {
    std::string out;
    // One pass over the input, so a backslash added for one character is not escaped again.
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The target goes into the texts as it stands and has to be absolute, since the desktop reads them
// from elsewhere.
std::vector<DesktopFile> desktopGroup(const DesktopFolders& folders,
                                      const std::filesystem::path& target) {
    // Ties the entries to the menu: the menu file includes this category, and both applications
    // must list it to appear there.
    const std::string category = "X-Velta-Domora";
    const std::string icon = (target / "share/domora/icons/domora.svg").string();
    std::vector<DesktopFile> files;
    files.push_back({folders.desktopDirectories / "velta-domora.directory",
                     "[Desktop Entry]\n"
                     "Type=Directory\n"
                     "Name=" + std::string(kGroupName) + "\n"
                     "Icon=" + entryValue(icon) + "\n"});
    // The Directory element refers to the file pushed first by its bare name, so the two names
    // must change together. The group name goes into the XML unescaped and must stay free of
    // markup characters.
    files.push_back({folders.mergedMenus / "velta-domora.menu",
                     "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                     "<Menu>\n"
                     "  <Name>Applications</Name>\n"
                     "  <Menu>\n"
                     "    <Name>" + std::string(kGroupName) + "</Name>\n"
                     "    <Directory>velta-domora.directory</Directory>\n"
                     "    <Include><Category>" + category + "</Category></Include>\n"
                     "  </Menu>\n"
                     "</Menu>\n"});
    files.push_back({folders.applications / "velta-domora-domora.desktop",
                     "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=Domora\n"
                     "GenericName=Baufinanzierung\n"
                     "Comment=Finanzierung eines eigenen Hauses planen\n"
                     "Exec=" + entryValue(execArgument((target / "bin/domora").string())) + "\n"
                     "Icon=" + entryValue(icon) + "\n"
                     "Terminal=false\n"
                     "Categories=Office;Finance;" + category + ";\n"});
    // Only the path is quoted. Quoting the whole command would turn xdg-open and its argument into
    // a single word.
    files.push_back({folders.applications / "velta-domora-liesmich.desktop",
                     "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=Liesmich\n"
                     "Comment=Hinweise zu Domora\n"
                     "Exec=xdg-open " +
                         entryValue(execArgument((target / "share/doc/domora/Liesmich.txt").string())) +
                         "\n"
                     "Icon=text-x-generic\n"
                     "Terminal=false\n"
                     "Categories=Office;" + category + ";\n"});
    return files;
}

} // namespace domora::install
